#pragma once
// SkinnedList: the list of the skinned dialogs (the macro manager's macro and step lists,
// the profile manager's profile list). It draws its rows over a picture of what lies behind it
// (never a plain fill and never a selection band): text in the owner's colours with an optional
// shadow, and in the step list a press, release or delay icon at the right of each row. A double
// click opens an in-place edit box over the selected row; the owner learns of it through signals.
//
// Use:
//   auto* list = new SkinnedList(dialog);
//   list->setGeometry(20, 80, 113, 275);
//   list->mode_ = SkinnedList::kModeNames;   // or kModeSteps, kModeProfiles
//   list->SetSorted(true);                               // names placed in order (default: no)
//   list->SetFontAndColours(SkinFace::Arial, 16, 0xFFFFFF, 0xFFFF00, true, 2, 0x000000);
//   list->AddString(u"宏指令_001");
//   connect(list, &SkinnedList::selChange, ...);    // the user changed the selection
//   connect(list, &SkinnedList::listEditRenamed, ...);
//
// Modes: 0 names and 1 steps take their ground from bitmap resource 145 (from its point (7, 22));
// 3 (profiles) captures the parent window's own picture under the list (the parent's painting
// without its child widgets). The ground is taken again after the list moved or was resized.
//
// In-place editing (double click on the selected row): listEditBegin, then an edit box over the
// row. Enter or the loss of focus keeps the text, Escape discards it. On keep:
//   mode 1 (steps): only delay rows ("120 ms") are editable; the box shows the number alone and
//     takes digits only; the value is clamped to 2..60000, listEditEnd(row, delay) is emitted and
//     the row then reads "<delay> ms";
//   other modes: a changed text replaces the row (a sorted list moves it to its sorted place and
//     selects it there); then listEditRenamed(newIndex, oldText, startIndex) and, in mode 3,
//     listEditEnd(startIndex, newIndex).
// SetTextCheck lets the owner refuse a new text before anything changes (the row keeps its text).
//
// Selection: CurSel()/SetCurSel() as the owner's view; selChange is emitted only when the user
// changed the selection (mouse or keys), never for SetCurSel or for the list's own re-insertion.
#include <cstdint>
#include <functional>
#include <optional>

#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QString>

#include "core/macro/step_rows.h"
#include "gui/qt/ui/skin_draw.h"

namespace velmora::gui {

class SkinnedList : public QListWidget {
  Q_OBJECT

 public:
  static constexpr int kModeNames = 0;
  static constexpr int kModeSteps = 1;
  static constexpr int kModeProfiles = 3;

  static constexpr int kGroundBitmap = 145;   // ground of the macro manager's lists
  static constexpr int kGroundLeft = 7;       // the part of bitmap 145 behind the list's client area
  static constexpr int kGroundTop = 22;
  static constexpr int kPressIcon = 131;      // red arrow down
  static constexpr int kReleaseIcon = 138;    // red arrow up
  static constexpr int kDelayIcon = 137;      // cyan delay symbol
  static constexpr int kIconFromRight = 20;   // icon's left edge: row's right edge minus this

  explicit SkinnedList(QWidget* parent = nullptr);
  ~SkinnedList() override;

  // What the list holds; written by the owner right after creating it.
  int mode_ = kModeNames;

  // A sorted list places added texts in name order (ASCII letters without case, then by code
  // unit, equal texts after each other); an unsorted one at the end.
  void SetSorted(bool sorted) { sorted_ = sorted; }
  bool IsSorted() const { return sorted_; }
  // Lists that notify tell their owner about renames (listEditRenamed).
  void SetNotify(bool notify) { notify_ = notify; }

  // Bold font of the given face and cell height; text colours and shadow as 0x00BBGGRR.
  void SetFontAndColours(SkinFace face, int height, std::uint32_t normalColour, std::uint32_t selectedColour,
                         bool shadowOn, int shadowOffset, std::uint32_t shadowColour);

  // Adds a row (a sorted list places it in order); returns its index.
  int AddString(const QString& text, quintptr itemData = 0);
  // Inserts a row at index (no sorting; index past the end appends); returns its index.
  int InsertString(int index, const QString& text, quintptr itemData = 0);
  // The step list: appends one of the core's step rows; its kind (delay, press, release) decides
  // its icon and whether it can be edited, never its text.
  int AddStepRow(const StepRow& row);
  std::optional<RowKind> StepRowKind(int index) const;
  void SetStepRowKind(int index, RowKind kind);
  void DeleteString(int index);
  void ResetContent();  // removes every row
  QString GetText(int index) const;
  quintptr GetItemData(int index) const;
  int GetCount() const { return count(); }

  int CurSel() const;  // the selected row, -1 for none
  void SetCurSel(int index);  // -1 clears the selection

  // Height of every row: the height of "XYZ" in the list's font.
  int ItemHeight() const;

  // ---- in-place editing
  // Closes an open edit box; keep = take its text (see above), else leave the row as it was.
  void EndEdit(bool keep);
  // Opens the edit box over the selected row as a double click on it does; false when that row
  // is not editable (no selection, or a key row of the step list).
  bool BeginEditSelected();
  // The open edit box (a InPlaceEdit), null when none is open.
  QLineEdit* EditBox() const { return edit_.data(); }
  int itemBeingEdited_ = -1;  // the row under edit, -1 when no edit box is open
  // Asked before a kept text replaces a row (not in the step list); false keeps the old text.
  void SetTextCheck(std::function<bool(const QString& oldText, const QString& newText)> check) {
    textCheck_ = std::move(check);
  }

  // The ground behind the rows, as captured (null before the first paint).
  const QImage& Ground() const { return ground_; }
  bool GroundCaptured() const { return groundCaptured_; }

 signals:
  void selChange();                  // the user changed the selection
  void listEditBegin();              // an in-place edit is about to open
  void listEditEnd(int a, int b);    // mode 1: (row, delay ms); mode 3: (start index, new index)
  void listEditRenamed(int newIndex, const QString& oldText, int startIndex);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CaptureGround();
  void DrawItem(QPainter& dc, int index, const QRect& r, bool selected);
  void OpenEditBox(int index);
  void NotifyIfSelectionChanged(int before);

  bool sorted_ = false;
  bool notify_ = true;
  std::uint32_t normalColour_ = 0;
  std::uint32_t selectedColour_ = 0;
  std::uint32_t shadowColour_ = 0;
  int shadowOffset_ = 3;
  bool shadow_ = false;

  QImage ground_;  // what lies behind the client area
  bool groundCaptured_ = false;

  QPointer<QLineEdit> edit_;
  int startIndex_ = -1;  // index of the row when its edit started
  bool ending_ = false;  // inside EndEdit: the box's own focus-loss notification is ignored
  std::function<bool(const QString&, const QString&)> textCheck_;
};

}  // namespace velmora::gui

#pragma once
// SkinnedList: the Qt view of a skinned list (screens/skinned_list.h holds its rows and rules).
// It draws the rows over a picture of what lies behind it (never a plain fill and never a
// selection band): text in the owner's colours with an optional shadow, and in the step list a
// press, release or delay icon at the right of each row. A double click opens an in-place edit
// box over the selected row.
//
// A list either keeps its own rows (the profile manager, tests) and reports through its signals,
// or shows the rows of a screen (Bind: the macro manager), whose screen hears the user itself.
//
//   auto* list = new SkinnedList(dialog);
//   list->setGeometry(20, 80, 113, 275);
//   list->SetMode(SkinnedList::kModeNames);   // or kModeSteps, kModeProfiles
//   list->SetSorted(true);
//   list->SetFontAndColours(SkinFace::Arial, 16, 0xFFFFFF, 0xFFFF00, true, 2, 0x000000);
//   list->AddString(u"宏指令_001");
//   connect(list, &SkinnedList::selChange, ...);    // the user changed the selection
//
// Grounds: names and steps take bitmap 145 from its point (7, 22); profiles capture the parent
// window's own picture under the list (the parent's painting without its child widgets). The
// ground is taken again after the list moved or was resized.
//
// Signals of a list with its own rows: selChange (the user changed the selection), listEditBegin
// (an in-place edit is about to open), listEditEnd (steps: row and kept delay; profiles: start
// index and new index of a renamed row), listEditRenamed (new index, old text, start index).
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
#include "screens/skinned_list.h"

namespace velmora::gui {

class SkinnedList : public QListWidget, private screens::SkinnedListView {
  Q_OBJECT

 public:
  static constexpr int kModeNames = static_cast<int>(screens::ListUse::Names);
  static constexpr int kModeSteps = static_cast<int>(screens::ListUse::Steps);
  static constexpr int kModeProfiles = static_cast<int>(screens::ListUse::Profiles);

  explicit SkinnedList(QWidget* parent = nullptr);
  ~SkinnedList() override;

  // Shows a screen's rows from now on (their notices are the screen's).
  void Bind(screens::SkinnedListRows& rows);
  screens::SkinnedListRows& Rows() { return *rows_; }

  void SetMode(int mode);
  int Mode() const { return static_cast<int>(rows_->Use()); }
  void SetSorted(bool sorted) { rows_->SetSorted(sorted); }
  bool IsSorted() const { return rows_->IsSorted(); }
  void SetNotify(bool notify) { rows_->SetNotify(notify); }

  // Bold font of the given face and cell height; text colours and shadow as 0x00BBGGRR.
  void SetFontAndColours(SkinFace face, int height, std::uint32_t normalColour, std::uint32_t selectedColour,
                         bool shadowOn, int shadowOffset, std::uint32_t shadowColour);
  // The same from a screen's style.
  void SetStyle(const screens::ListStyle& style);

  int AddString(const QString& text, quintptr itemData = 0);
  int InsertString(int index, const QString& text, quintptr itemData = 0);
  int AddStepRow(const StepRow& row) { return rows_->AddStepRow(row); }
  std::optional<RowKind> StepRowKind(int index) const { return rows_->Kind(index); }
  void DeleteString(int index) { rows_->Remove(index); }
  void ResetContent() { rows_->Clear(); }
  QString GetText(int index) const { return QString::fromStdU16String(rows_->Text(index)); }
  quintptr GetItemData(int index) const { return rows_->Data(index); }
  int GetCount() const { return rows_->Count(); }

  int CurSel() const { return rows_->Selected(); }
  void SetCurSel(int index) { rows_->Select(index); }

  // Height of every row: the height of "XYZ" in the list's font.
  int ItemHeight() const;

  // ---- in-place editing
  void EndEdit(bool keep) { rows_->EndEdit(keep); }
  bool BeginEditSelected() { return rows_->BeginEditSelected(); }
  // The open edit box (an InPlaceEdit), null when none is open.
  QLineEdit* EditBox() const { return edit_.data(); }
  int EditingRow() const { return rows_->EditingRow(); }
  void SetTextCheck(std::function<bool(const QString& oldText, const QString& newText)> check);

  // The ground behind the rows, as captured (null before the first paint).
  const QImage& Ground() const { return ground_; }
  bool GroundCaptured() const { return groundCaptured_; }

 signals:
  void selChange();
  void listEditBegin();
  void listEditEnd(int a, int b);
  void listEditRenamed(int newIndex, const QString& oldText, int startIndex);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // screens::SkinnedListView
  void RowInserted(int index) override;
  void RowRemoved(int index) override;
  void RowsCleared() override;
  void SelectionChanged() override;
  void OpenEditBox(int row, const std::u16string& text, bool digitsOnly) override;
  std::u16string EditBoxText() const override;
  void CloseEditBox() override;

  void ReportThroughSignals();
  void ShowAllRows();
  void CaptureGround();
  void DrawItem(QPainter& dc, int index, const QRect& r);

  screens::SkinnedListRows own_;
  screens::SkinnedListRows* rows_ = &own_;
  screens::ListColours colours_;
  bool mirroring_ = false;  // the widget's selection is being set from the rows

  QImage ground_;  // what lies behind the client area
  bool groundCaptured_ = false;
  QPointer<QLineEdit> edit_;
};

}  // namespace velmora::gui

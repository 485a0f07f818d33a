#pragma once
// KeyAssignmentDialog: the key assignment dialog. It shows what the current key does now, lets the user pick
// something new on one of four pages — a captured key or combination, a macro, a function of the
// catalogue, or a host-side action with its file or folder — and hands the choice back when it
// ends with OK; the main window applies it.
//
// One dialog lives for the whole run and is shown again and again: Run() reinitialises it from
// the current key's record, places it over its parent and runs it modally. It is skinned from
// png/Custom/ and moved by dragging its background.
//
// Key capture: while the dialog is shown it owns the program's keyboard hook (the context's
// KeyHook) in mode 0, presses only; the hook reports each pressed key to OnHookedKey. The boxes
// only show what was captured (CaptureBox): without the hook nothing is captured and typed keys
// change nothing. Enter and Escape never close the dialog.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include <QDialog>

#include "core/keymap/assignment.h"
#include <QString>

#include "core/model/key_action.h"
#include "screens/key_assignment/key_assignment_screen.h"
#include "gui/qt/ui/main_window_prompts.h"
#include "gui/qt/ui/skin_frame.h"

class QLineEdit;
class QListWidget;

namespace velmora::gui {

struct AppContext;
class PathBrowser;
class FunctionTree;

// The data role of a function tree item that holds what its row stands for
// (FunctionTreeRow::catalogueName).
inline constexpr int kCatalogueNameRole = Qt::UserRole;

class KeyAssignmentDialog : public QDialog, private screens::KeyAssignmentFrontEnd {
  Q_OBJECT

 public:
  // Control ids of the dialog's resource, kept as object names of the controls.
  static constexpr int kTreeId = 1003;
  static constexpr int kSingleKeyBoxId = 1013;
  static constexpr int kCombinationBoxId = 1012;
  static constexpr int kMacroListId = 1015;

  explicit KeyAssignmentDialog(AppContext& context, QWidget* parent = nullptr);
  ~KeyAssignmentDialog() override;

  void SetPrompts(UserPrompts prompts) { screen_.SetPrompts(ScreenPrompts(std::move(prompts))); }
  void SetPathBrowser(PathBrowser* browser) { browser_ = browser; }

  // Opens for the current key, placed over the parent, and runs modally; the user's choice when
  // it ended with OK ("保存" or "初始值"), nothing when it was cancelled.
  std::optional<AssignmentRequest> Run();
  // The choice as it stands while the dialog is open.
  const AssignmentRequest& Request() const { return request_; }
  // The opening steps alone (Run calls it): skin size, controls, tree, macro list, and the state
  // loaded from the current key's record and enable bit.
  void Open();

  // A key pressed while the dialog owns the hook: virtual-key code of a US layout.
  void OnHookedKey(int vk);

  // ---- state, for tests
  int Page() const { return look_.page; }
  std::optional<int> TickedRow() const { return look_.tickedRow; }
  std::optional<int> ChosenRow() const { return look_.chosenRow; }
  bool HookInstalled() const { return hookInstalled_; }
  bool KeyDisabled() const { return look_.disableBox == 1; }
  int HoverState(int area) const { return look_.hover[area]; }
  QLineEdit* SingleKeyBox() const { return singleKey_; }
  QLineEdit* CombinationBox() const { return combination_; }
  QListWidget* MacroList() const { return macroListWidget_; }
  FunctionTree* Tree() const { return tree_; }
  const QImage& Frame() const { return presenter_.picture(); }
  QString SkinFolder() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Opening (key_assignment_dialog.cpp).
  void FillTree();
  void FillMacroList();
  void LoadFromRecord();
  void PlaceOverParent();
  // Painting.
  void Compose();

  // The screen's front end (key_assignment_pages.cpp).
  void ShowPageControls(int page) override;
  void ShowSingleKey(const std::u16string& text) override;
  void ShowCombination(const std::u16string& text) override;
  void FocusSingleKeyBox() override;
  std::optional<int> SelectedMacroRow() const override;
  std::u16string SelectedFunctionText() const override;
  screens::BrowseChoice Browse(int row) override;
  void Repaint() override { update(); }

  // Capture and focus (key_assignment_capture.cpp).
  void InstallHook();
  void ReleaseHook();

  // The current key's record; the dialog only reads it: what the user chooses stays in the
  // dialog's request until the main window applies it, so that nothing half made reaches
  // keymap.bin while the dialog is open (a keyboard read writes the file) and closing without
  // OK leaves the key as it was.
  const KeyActionRecord& Record() const;

  AppContext& ctx_;
  screens::KeyAssignmentScreen screen_;
  // The screen's choice and look, which the capture and the opening steps fill.
  AssignmentRequest& request_;
  screens::KeyAssignmentLook& look_;
  PathBrowser* browser_ = nullptr;
  bool hookConnected_ = false;  // the hook's signals reach this dialog
  SkinPresenter presenter_;

  FunctionTree* tree_ = nullptr;
  QLineEdit* singleKey_ = nullptr;
  QLineEdit* combination_ = nullptr;
  QListWidget* macroListWidget_ = nullptr;

  bool hookInstalled_ = false;

  bool pressedOnBackground_ = false;  // a move with the button held starts a drag
  bool dragging_ = false;             // a drag is under way; the release ends it
  bool systemMove_ = false;           // the window system moves the dialog
  QPoint dragAnchor_;
};

}  // namespace velmora::gui

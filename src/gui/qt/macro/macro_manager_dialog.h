#pragma once
// MacroManagerDialog: the Qt window of the macro manager (screens/macro_manager holds what it
// shows and decides). It paints the screen over its background picture, shows the screen's two
// lists in SkinnedLists, holds the loop-count box and the step list's context menu, and passes
// the pointer, the hooked keys and the timer on.
//
// Keys reach the dialog through the program's key hook in mode 1 (presses and releases): the
// owner connects the hook's key signal to OnHookedKey and gives the dialog the install/remove
// calls (SetHook).
//
// One instance lives for the whole run; Run() shows it modally and resets its state each time.
#include <chrono>
#include <functional>
#include <memory>

#include <QDialog>
#include <QTimer>

#include "gui/qt/ui/main_window_prompts.h"
#include "gui/qt/ui/skin_frame.h"
#include "screens/macro_manager/macro_manager_screen.h"

class QLineEdit;
class QMenu;

namespace velmora::gui {

struct AppContext;
class SkinnedList;
class KeyHook;

// The dialog's use of the key hook (installhook(window, 1) / removehook()).
struct MacroHookCalls {
  std::function<bool(QWidget* window)> install;  // true when the hook is in place
  std::function<void()> remove;
};

class MacroManagerDialog : public QDialog, private screens::MacroManagerFrontEnd {
  Q_OBJECT

 public:
  using Clock = screens::MacroManagerScreen::Clock;

  explicit MacroManagerDialog(AppContext& context, QWidget* parent = nullptr);
  ~MacroManagerDialog() override;

  void SetPrompts(UserPrompts prompts) { screen_.SetPrompts(ScreenPrompts(std::move(prompts))); }
  void SetHook(MacroHookCalls hook) { hook_ = std::move(hook); }
  // Takes keys from the program's key hook in mode 1 (done by the constructor when the context
  // has one).
  void UseKeyHook(KeyHook* hook);
  void OnHookRemoved() { screen_.HookRemoved(); }
  void SetClock(Clock clock) { screen_.SetClock(std::move(clock)); }

  // Shows the dialog modally from a fresh state; true when it ended with OK.
  bool Run();
  // Runs the dialog; the edited library and its moves when it ended with OK, else nothing.
  std::unique_ptr<MacroLibraryEdit> RunForEdit();
  std::unique_ptr<MacroLibraryEdit> Edit() const { return screen_.Edit(); }
  // The state of a fresh showing.
  void OnInitDialog() { screen_.Open(); }

  void OnHookedKey(int vk, bool release) { screen_.HookedKey(vk, release); }
  void OnStepCommand(int command) { screen_.RunStepCommand(static_cast<screens::StepCommand>(command)); }

  // ---- state, for the application and for tests
  screens::MacroManagerScreen& Screen() { return screen_; }
  SkinnedList* MacroList() const { return macroList_; }
  SkinnedList* StepList() const { return stepList_; }
  QLineEdit* LoopBox() const { return loopBox_; }
  const MacroLibrary& Working() const { return screen_.Working(); }
  bool Recording() const { return screen_.Recording(); }
  bool HookInstalled() const { return screen_.HookInstalled(); }
  bool InsertMode() const { return screen_.InsertMode(); }
  bool RecordDelays() const { return screen_.RecordDelays(); }
  bool LoopOn() const { return screen_.LoopOn(); }
  const QImage& Frame() const { return presenter_.picture(); }
  // The step list's context menu as it is shown (built on demand; its actions carry the command
  // numbers as data).
  QMenu* StepMenu();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 public slots:
  void done(int result) override;

 private:
  // screens::MacroManagerFrontEnd
  std::u16string LoopBoxText() const override;
  void ShowLoopBoxText(const std::u16string& text, int maxLength) override;
  void SetLoopBoxLimit(int maxLength) override;
  void EnableLoopBox(bool enabled) override;
  bool InstallKeyHook() override;
  void RemoveKeyHook() override;
  void Later(std::function<void()> step) override;
  void RunNameTimer(bool running) override;
  void EndDialog(bool ok) override;
  void Repaint() override;

  QString SkinFolder() const;

  AppContext& ctx_;
  MacroHookCalls hook_;
  screens::MacroManagerScreen screen_;

  SkinnedList* macroList_ = nullptr;
  SkinnedList* stepList_ = nullptr;
  QLineEdit* loopBox_ = nullptr;
  QMenu* stepMenu_ = nullptr;
  QTimer nameTimer_;
  SkinPresenter presenter_;
  bool dragging_ = false;
  QPoint dragAnchor_;
};

}  // namespace velmora::gui

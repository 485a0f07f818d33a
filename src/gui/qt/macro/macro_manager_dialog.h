#pragma once
// MacroManagerDialog: the macro manager. The macros on the left (sorted by name), the steps of the
// selected macro on the right, the record button, the record-delays and loop options with the
// loop count, New, Delete, OK and Cancel, all drawn from png/MacroManagement/.
//
// The dialog works on a copy of the program's macro library, put into the list's order, and keeps
// track of where each macro moves (New, Delete, renames), so that the keys playing a macro can
// follow it. OK hands both to the main window (Edit()), which writes MacroDefine.bin and
// keymap.bin and only then takes the library over; Cancel drops them. Every list operation, step
// edit and recorded key goes through the core (macro_list.h, step_editing.h, macro_recorder.h);
// the dialog keeps only what is on screen in step with it.
//
// Keys reach the dialog through the program's key hook in mode 1 (presses and releases): the
// owner connects the hook's key signal to OnHookedKey and gives the dialog the install/remove
// calls (SetHook). The hook is owned from the start of a recording or a one-key insertion to its
// end, and never beyond the dialog's end.
//
// One instance lives for the whole run; Run() shows it modally and resets its state each time.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QDialog>
#include <QTimer>

#include "core/macro/macro_library.h"
#include "core/macro/macro_moves.h"
#include "core/macro/macro_recorder.h"
#include "core/macro/step_editing.h"
#include "core/macro/step_stream.h"
#include "gui/qt/ui/main_window_prompts.h"
#include "gui/qt/ui/skin_frame.h"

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

class MacroManagerDialog : public QDialog {
  Q_OBJECT

 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  explicit MacroManagerDialog(AppContext& context, QWidget* parent = nullptr);
  ~MacroManagerDialog() override;

  void SetPrompts(UserPrompts prompts) { prompts_ = std::move(prompts); }
  void SetHook(MacroHookCalls hook) { hook_ = std::move(hook); }
  // Takes keys from the program's key hook in mode 1 (done by the constructor when the context
  // has one).
  void UseKeyHook(KeyHook* hook);
  // The hook ended from outside (the dialog was hidden or another window took it over).
  void OnHookRemoved();
  // The steady high-resolution clock that times recorded keys (tests give a fake one).
  void SetClock(Clock clock) { clock_ = std::move(clock); }

  // Shows the dialog modally from a fresh state; true when it ended with OK.
  bool Run();
  // Runs the dialog; the edited library and its moves when it ended with OK, else nothing.
  std::unique_ptr<MacroLibraryEdit> RunForEdit();
  // What OK hands over: the edited library and where its macros came from.
  std::unique_ptr<MacroLibraryEdit> Edit() const;
  // The state of a fresh showing: the library copied, the first macro selected and shown.
  void OnInitDialog();

  // A key from the hook: host key number (virtual-key code) and whether it was released.
  void OnHookedKey(int vk, bool release);
  // A command of the step list's context menu (macro_dialog::StepCommand).
  void OnStepCommand(int command);
  // A skin button's action, as a click on it runs it.
  void OnSkinButton(int button);

  // ---- state, for the application and for tests
  SkinnedList* MacroList() const { return macroList_; }
  SkinnedList* StepList() const { return stepList_; }
  QLineEdit* LoopBox() const { return loopBox_; }
  const MacroLibrary& Working() const { return *working_; }
  const StepBuffers& Steps() const { return steps_; }
  bool Recording() const { return recorder_.Recording(); }
  bool HookInstalled() const { return hookInstalled_; }
  bool InsertMode() const { return insertion_.has_value(); }
  bool RecordDelays() const { return recordDelays_; }
  bool LoopOn() const { return loop_; }
  int HotButton() const { return hotButton_; }
  int ButtonState(int button) const { return buttonState_[static_cast<std::size_t>(button)]; }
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
  // Macro list and steps (macro_manager_dialog.cpp).
  void ShowSelectedMacro();
  void FillStepRows(int selectRow = -1);
  void StoreStepBuffers();
  void SyncNamesFromList();
  void OnMacroRenamed(int newIndex, const QString& oldText, int startIndex);
  bool CheckNewName(const QString& oldText, const QString& newText);
  void OnLoopTextChanged(const QString& text);
  void SetLoopOption(bool on, std::uint16_t count);
  void OnLoopTextEdited(const QString& text);
  void EndEdits();
  void NewCommand();
  void DeleteCommand();
  void OkCommand();
  void Tell(const QString& text);

  // Recording, insertion and step edits (macro_manager_dialog_steps.cpp).
  void RecordCommand();
  void StopRecording();
  bool InstallHook();
  void RemoveHook();
  void OnListEditBegin();
  void OnDelayEdited(int row, int delayMs);
  void InsertKeyCommand(InsertSide side);
  void MouseStepCommand(MouseButton button, MouseAction action);
  void InsertDelayCommand();
  void DeleteRowCommand();
  void AfterStepEdit(const EditResult& result);
  void ShowStepMenu(const QPoint& globalPos);

  // Painting and mouse (macro_manager_dialog.cpp).
  void RepaintAll();
  QString SkinFolder() const;

  AppContext& ctx_;
  UserPrompts prompts_;
  MacroHookCalls hook_;
  Clock clock_;

  std::unique_ptr<MacroLibrary> working_;  // WorkingLibrary
  MacroMoves moves_;                       // where the working library's macros came from
  StepBuffers steps_;                      // of the macro being shown or recorded
  MacroRecorder recorder_;                 // recording state, last step text, previous time
  std::optional<KeyInsertion> insertion_;  // insert mode and insert row
  bool recordDelays_ = false;
  bool loop_ = false;
  bool hookInstalled_ = false;
  int hotButton_ = -1;
  std::array<int, 7> buttonState_{};
  bool fullWarned_ = false;  // "full" told once per recording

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

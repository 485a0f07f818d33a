#pragma once
// The macro manager: the macros on the left (sorted by name), the steps of the selected macro on
// the right, the record button, the record-delays and loop options with the loop count, New,
// Delete, OK and Cancel.
//
// The screen works on a copy of the program's macro library, put into the list's order, and keeps
// track of where each macro moves (New, Delete, renames), so that the keys playing a macro can
// follow it. OK hands both over (Edit()): the main window writes MacroDefine.bin and keymap.bin
// and only then takes the library over; Cancel drops them. Every list operation, step edit and
// recorded key goes through the core (macro_list.h, step_editing.h, macro_recorder.h); the
// screen keeps what is on screen in step with it.
//
// Keys reach the screen through the program's key hook in presses-and-releases mode, owned from
// the start of a recording or a one-key insertion to its end and never beyond the dialog's end.
// Enter and Escape belong to the focused control (an in-place edit box): they never end the
// dialog. A drag on any free part of the dialog moves it.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/macro/macro_library.h"
#include "core/macro/macro_moves.h"
#include "core/macro/macro_recorder.h"
#include "core/macro/step_editing.h"
#include "core/macro/step_stream.h"
#include "screens/canvas.h"
#include "screens/macro_manager/macro_manager_layout.h"
#include "screens/program_state.h"
#include "screens/prompts.h"
#include "screens/skinned_list.h"

namespace velmora::screens {

// What only a toolkit can do for the macro manager.
class MacroManagerFrontEnd {
 public:
  virtual ~MacroManagerFrontEnd() = default;
  // The loop-count box (digits only): its text; a text shown by the program (not the user's
  // edit) with the number of digits the box then takes; whether it can be edited.
  virtual std::u16string LoopBoxText() const = 0;
  virtual void ShowLoopBoxText(const std::u16string& text, int maxLength) = 0;
  virtual void SetLoopBoxLimit(int maxLength) = 0;
  virtual void EnableLoopBox(bool enabled) = 0;
  // The program's key hook, presses and releases, for this dialog; true when it is in place.
  virtual bool InstallKeyHook() = 0;
  virtual void RemoveKeyHook() = 0;
  // Runs `step` once the input being handled now is over.
  virtual void Later(std::function<void()> step) = 0;
  // The name timer (kNameTimerMs) runs while the dialog is open.
  virtual void RunNameTimer(bool running) = 0;
  // Ends the dialog's modal loop; true for OK.
  virtual void EndDialog(bool ok) = 0;
  virtual void Repaint() = 0;
};

class MacroManagerScreen {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  MacroManagerScreen(ProgramState& state, MacroManagerFrontEnd& frontEnd);

  void SetPrompts(Prompts prompts) { prompts_ = std::move(prompts); }
  // The steady clock that times recorded keys (tests give a fake one).
  void SetClock(Clock clock) { clock_ = std::move(clock); }

  // The dialog's size for the size of its background picture (empty when the skin lacks it).
  static Size DialogSize(Size skinSize) { return skinSize.Empty() ? kMacroManagerDefaultSize : skinSize; }
  // Where the dialog opens: centred over the main window (screen pixels).
  static Point PlaceOver(const Rect& mainWindow, Size dialog) {
    return {mainWindow.left + (mainWindow.width - dialog.width) / 2, mainWindow.top + (mainWindow.height - dialog.height) / 2};
  }

  // A fresh showing: the library copied and sorted, the first macro selected and shown.
  void Open();
  // The dialog ends, however it ends: edits closed unkept, hook removed, recording stopped.
  void Closed();
  // What OK hands over: the edited library and where its macros came from.
  std::unique_ptr<MacroLibraryEdit> Edit() const;

  // Everything over the background picture.
  void Paint(Canvas& canvas) const;
  // The pointer moved over the dialog (dialog pixels).
  void PointerMoved(Point at);
  // Whether a left press at `at` starts moving the dialog (no button there).
  static bool DragsAt(Point at) { return !HitTestMacroButton(at).has_value(); }
  // A left click released at `at`.
  void LeftClickReleased(Point at);
  // A skin button's action, as a click on it runs it.
  void Press(MacroButton button);

  // A key from the hook: host key number (virtual-key code) and whether it was released.
  void HookedKey(int vk, bool release);
  // The hook ended from outside (the dialog was hidden or another window took it over).
  void HookRemoved();
  // A command of the step list's context menu.
  void RunStepCommand(StepCommand command);
  // The loop-count box's text changed (by the user or the program) / was edited by the user.
  void LoopTextChanged(const std::u16string& text);
  void LoopTextEdited(const std::u16string& text);
  // The name timer's tick: the macro list's names into the working library.
  void SyncNamesFromList();

  // ---- state
  SkinnedListRows& MacroList() { return macroList_; }
  SkinnedListRows& StepList() { return stepList_; }
  const SkinnedListRows& MacroList() const { return macroList_; }
  const SkinnedListRows& StepList() const { return stepList_; }
  const MacroLibrary& Working() const { return *working_; }
  const StepBuffers& Steps() const { return steps_; }
  bool Recording() const { return recorder_.Recording(); }
  bool HookInstalled() const { return hookInstalled_; }
  bool InsertMode() const { return insertion_.has_value(); }
  bool RecordDelays() const { return recordDelays_; }
  bool LoopOn() const { return loop_; }
  std::optional<MacroButton> HotButton() const { return hotButton_; }
  // The face a button shows: 1 its hover (or ticked) face, 0 its normal one.
  int Face(MacroButton button) const;

 private:
  void ShowSelectedMacro();
  void FillStepRows(int selectRow = -1);
  void StoreStepBuffers();
  void OnMacroRenamed(int newIndex, int startIndex);
  bool CheckNewName(const std::u16string& newText);
  void SetLoopOption(bool on, std::uint16_t count);
  void EndEdits();
  void NewCommand();
  void DeleteCommand();
  void OkCommand();
  void Tell(const std::string& text) const;

  void RecordCommand();
  void StopRecording();
  bool InstallHook();
  void RemoveHook();
  void OnListEditBegin();
  void OnDelayEdited(int row, std::uint32_t delayMs);
  void InsertKeyCommand(InsertSide side);
  void MouseStepCommand(MouseButton button, MouseAction action);
  void InsertDelayCommand();
  void DeleteRowCommand();
  void AfterStepEdit(const EditResult& result);

  ProgramState& state_;
  MacroManagerFrontEnd& frontEnd_;
  Prompts prompts_;
  Clock clock_;

  SkinnedListRows macroList_{ListUse::Names};
  SkinnedListRows stepList_{ListUse::Steps};
  std::unique_ptr<MacroLibrary> working_;  // the library being edited
  MacroMoves moves_;                       // where the working library's macros came from
  StepBuffers steps_;                      // of the macro being shown or recorded
  MacroRecorder recorder_;
  std::optional<KeyInsertion> insertion_;  // a one-key insertion and its row
  bool recordDelays_ = false;
  bool loop_ = false;
  bool hookInstalled_ = false;
  std::optional<MacroButton> hotButton_;
  std::array<bool, kMacroButtonCount> hovered_{};
  bool fullWarned_ = false;  // "full" told once per recording
};

}  // namespace velmora::screens

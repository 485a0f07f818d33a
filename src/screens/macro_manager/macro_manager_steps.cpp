// The macro manager's recording, its one-key insertion through the hook, and the step list's
// context menu and in-place delay edit. The step rules themselves are the core's.
#include <string>

#include "core/macro/step_rows.h"
#include "screens/macro_manager/macro_manager_screen.h"
#include "screens/text/texts.h"

namespace velmora::screens {

// ---- the hook --------------------------------------------------------------------------------

bool MacroManagerScreen::InstallHook() {
  if (!hookInstalled_) hookInstalled_ = frontEnd_.InstallKeyHook();
  return hookInstalled_;
}

void MacroManagerScreen::RemoveHook() {
  if (!hookInstalled_) return;
  hookInstalled_ = false;
  frontEnd_.RemoveKeyHook();
}

void MacroManagerScreen::HookRemoved() {
  if (!hookInstalled_) return;
  hookInstalled_ = false;
  // Without the hook no key arrives: a recording or an insertion cannot go on.
  recorder_.Stop();
  insertion_.reset();
  frontEnd_.Repaint();
}

// ---- recording -------------------------------------------------------------------------------

void MacroManagerScreen::RecordCommand() {
  if (macroList_.Selected() < 0) {
    Tell(Text("macros.message.select_to_record"));
    return;
  }
  if (Recording()) {
    StopRecording();
  } else {
    insertion_.reset();
    if (!InstallHook()) {
      // Another program holds the keyboard, or the desktop does not let a program read every key:
      // nothing is recorded, and nothing is cleared.
      Tell(Text("macros.message.no_hook"));
      return;
    }
    recorder_.Start(steps_);
    fullWarned_ = false;
    stepList_.Clear();
    StoreStepBuffers();  // recording replaces the macro's steps: they are cleared now
  }
}

void MacroManagerScreen::StopRecording() {
  recorder_.Stop();
  RemoveHook();
}

void MacroManagerScreen::HookedKey(int vk, bool release) {
  if (!hookInstalled_ || vk < 0 || vk > 0xFF) return;
  const auto key = static_cast<std::uint8_t>(vk);

  if (insertion_) {
    const KeyInsertion::Result result = insertion_->Feed(steps_, state_.keyNames, key, release);
    if (result.ended) {
      insertion_.reset();
      RemoveHook();
    }
    if (result.inserted) {
      StoreStepBuffers();
      FillStepRows(stepList_.Selected());
    }
    if (result.lostTail) Tell(Text("macros.message.tail_lost"));
    return;
  }

  if (!Recording()) return;
  recorder_.SetRecordDelays(recordDelays_);
  const RecordResult result = recorder_.Feed(steps_, state_.keyNames, {key, release, clock_()});
  if (result.status == RecordStatus::Appended) {
    // The rows of the new step (a delay row when it carries one, then its key row).
    for (const StepRow& row : StepRows(steps_, state_.keyNames))
      if (row.stepOffset == result.offset) stepList_.AddStepRow(row);
    stepList_.Select(stepList_.Count() - 1);
  }
  StoreStepBuffers();
  if (result.status == RecordStatus::Full) {
    // The recorder has stopped, releasing the keys still held at the end: the rows show them.
    FillStepRows();
    stepList_.Select(stepList_.Count() - 1);
    // The keyboard is released before the user is told.
    StopRecording();
    frontEnd_.Repaint();
    if (!fullWarned_) Tell(Text("macros.message.full", {{"bytes", std::to_string(kStepBufferSize)}}));
    fullWarned_ = true;
  }
}

void MacroManagerScreen::OnListEditBegin() {
  RemoveHook();
  recorder_.Stop();
  insertion_.reset();
  frontEnd_.Repaint();
}

// ---- the context menu ------------------------------------------------------------------------

void MacroManagerScreen::RunStepCommand(StepCommand command) {
  switch (command) {
    case StepCommand::InsertBefore: return InsertKeyCommand(InsertSide::Before);
    case StepCommand::InsertAfter: return InsertKeyCommand(InsertSide::After);
    case StepCommand::LeftPress: return MouseStepCommand(MouseButton::Left, MouseAction::Press);
    case StepCommand::LeftRelease: return MouseStepCommand(MouseButton::Left, MouseAction::Release);
    case StepCommand::LeftClick: return MouseStepCommand(MouseButton::Left, MouseAction::Click);
    case StepCommand::RightPress: return MouseStepCommand(MouseButton::Right, MouseAction::Press);
    case StepCommand::RightRelease: return MouseStepCommand(MouseButton::Right, MouseAction::Release);
    case StepCommand::RightClick: return MouseStepCommand(MouseButton::Right, MouseAction::Click);
    case StepCommand::MiddlePress: return MouseStepCommand(MouseButton::Middle, MouseAction::Press);
    case StepCommand::MiddleRelease: return MouseStepCommand(MouseButton::Middle, MouseAction::Release);
    case StepCommand::MiddleClick: return MouseStepCommand(MouseButton::Middle, MouseAction::Click);
    case StepCommand::InsertDelay: return InsertDelayCommand();
    case StepCommand::DeleteRow: return DeleteRowCommand();
  }
}

void MacroManagerScreen::InsertKeyCommand(InsertSide side) {
  const int selected = stepList_.Selected();
  if (selected < 0) return;
  const auto row = KeyInsertRow(steps_, static_cast<std::size_t>(selected), side);
  if (!row) return;
  if (!InstallHook()) {
    Tell(Text("macros.message.no_hook"));
    return;
  }
  // One owner of the hook at a time: a running recording ends here.
  if (Recording()) recorder_.Stop();
  insertion_.emplace(*row);
  frontEnd_.Repaint();
}

void MacroManagerScreen::AfterStepEdit(const EditResult& result) {
  if (result.status == EditStatus::NoRoom) {
    Tell(Text("macros.message.no_room"));
    return;
  }
  if (!result.Changed()) return;
  // Insert mode ends with any other edit; without a recording the hook goes with it.
  insertion_.reset();
  if (!Recording()) RemoveHook();
  StoreStepBuffers();
  FillStepRows();
  if (result.lostTail) Tell(Text("macros.message.tail_lost"));
}

void MacroManagerScreen::MouseStepCommand(MouseButton button, MouseAction action) {
  const int selected = stepList_.Selected();
  if (macroList_.Selected() < 0 || selected < 0) return;
  AfterStepEdit(InsertMouseSteps(steps_, static_cast<std::size_t>(selected), button, action));
}

void MacroManagerScreen::InsertDelayCommand() {
  const int selected = stepList_.Selected();
  if (selected < 0) return;
  const EditResult result = InsertDelay(steps_, static_cast<std::size_t>(selected));
  if (result.status == EditStatus::DelayRowSelected) {
    Tell(Text("macros.message.edit_delay"));
    return;
  }
  AfterStepEdit(result);
}

void MacroManagerScreen::DeleteRowCommand() {
  const int selected = stepList_.Selected();
  if (macroList_.Selected() < 0 || selected < 0) return;
  AfterStepEdit(DeleteRow(steps_, static_cast<std::size_t>(selected)));
}

void MacroManagerScreen::OnDelayEdited(int row, std::uint32_t delayMs) {
  if (row < 0) return;
  const EditResult result = SetDelayAtRow(steps_, static_cast<std::size_t>(row), delayMs);
  if (result.status == EditStatus::NoRoom) Tell(Text("macros.message.no_room"));
  if (result.Changed()) {
    insertion_.reset();
    if (!Recording()) RemoveHook();
    StoreStepBuffers();
    if (result.lostTail) Tell(Text("macros.message.tail_lost"));
  }
  // The list writes the edited row itself once this returns; the rows are then drawn again from
  // the steps, so that a refused value or a first step that lost its delay shows as stored.
  frontEnd_.Later([this, row] {
    if (!stepList_.Editing()) FillStepRows(row);
  });
}

}  // namespace velmora::screens

/*
 * Turns edits of numbered rows into edits of the step stream. An edit of a selected row lays out
 * the rows, refuses a row that is not in the list, finds the byte offset of the step concerned and
 * leaves the byte work to InsertStep, RemoveStep or SetStepDelay. Rows and offsets go stale as
 * soon as the buffers change, so KeyInsertion keeps a row between events and looks its offset up
 * again for every insertion.
 */
#include "core/macro/step_editing.h"

#include <algorithm>

namespace velmora {

namespace {

constexpr std::uint32_t kStepWithoutDelay = kNoDelay;

EditResult Changed(bool lostTail = false) { return {EditStatus::Changed, lostTail}; }
EditResult Nothing(EditStatus status) { return {status, false}; }

bool Inserted(Insertion insertion) {
  return insertion == Insertion::Inserted || insertion == Insertion::InsertedLosingTail;
}

}  // namespace

std::optional<std::size_t> KeyInsertRow(const StepBuffers& steps, std::size_t selectedRow, InsertSide side) {
  const auto rows = RowLayout(steps);
  const std::size_t r = selectedRow;
  if (r >= rows.size()) return std::nullopt;
  if (side == InsertSide::Before) {
    if (r == 0) return 0;
    if (rows[r].kind == RowKind::Delay) return r;
    // The delay row above belongs to the same step, and OffsetOfRow gives no offset for the second
    // row of a step, so the insertion has to aim at the delay row.
    if (rows[r - 1].kind == RowKind::Delay) return r - 1;
    return r;
  }
  if (r + 1 == rows.size()) return r + 1;
  // A delay row is directly followed by its key row: with a delay at row 1 and its key at row 2,
  // the insertion goes to row 3.
  if (rows[r].kind == RowKind::Delay) return r + 2;
  return r + 1;
}

KeyInsertion::Result KeyInsertion::Feed(StepBuffers& steps, const KeyNameTable& names, std::uint8_t vk,
                                        bool release) {
  Result result;
  if (!active_) return result;
  if (release && !pressed_.test(vk)) return result;
  // Set before the key code is looked up, so that the release of a key without a code still ends
  // the mode.
  if (!release) pressed_.set(vk);
  const std::uint8_t code = names.Code(vk);
  if (code != 0 && vk != 0) {
    if (const auto offset = OffsetOfRow(steps, row_)) {
      const Insertion insertion = InsertStep(steps, *offset, release, kStepWithoutDelay, code, vk);
      result.inserted = Inserted(insertion);
      result.lostTail = insertion == Insertion::InsertedLosingTail;
      // A step without delay takes up one row, so one row further is again the start of a step or
      // the end of the list.
      if (result.inserted && !release) ++row_;
    }
  }
  if (release) {
    active_ = false;
    result.ended = true;
  }
  return result;
}

EditResult InsertMouseSteps(StepBuffers& steps, std::size_t selectedRow, MouseButton button, MouseAction action) {
  const auto rows = RowLayout(steps);
  if (selectedRow >= rows.size()) return Nothing(EditStatus::NoSuchRow);
  const std::size_t row = rows[selectedRow].kind == RowKind::Delay ? selectedRow + 2 : selectedRow + 1;
  const auto code = static_cast<std::uint8_t>(button);

  // A click goes in whole or not at all: a press without its release would hold the button down.
  StepBuffers edited = steps;
  bool lostTail = false;
  const auto insertAt = [&](std::size_t atRow, bool release) {
    const auto offset = OffsetOfRow(edited, atRow);
    if (!offset) return false;
    // Mouse buttons have the same number in the device and host buffers.
    const Insertion insertion = InsertStep(edited, *offset, release, kStepWithoutDelay, code, code);
    lostTail = lostTail || insertion == Insertion::InsertedLosingTail;
    return Inserted(insertion);
  };
  bool ok = false;
  switch (action) {
    case MouseAction::Press:
      ok = insertAt(row, false);
      break;
    case MouseAction::Release:
      ok = insertAt(row, true);
      break;
    case MouseAction::Click:
      // In a stream ending at byte 188 the press fits but the release would start at 190; the
      // click then fails and the copy with the lone press is discarded.
      ok = insertAt(row, false) && insertAt(row + 1, true);
      break;
  }
  if (!ok) return Nothing(EditStatus::NoRoom);
  steps = edited;
  return Changed(lostTail);
}

EditResult InsertDelay(StepBuffers& steps, std::size_t selectedRow) {
  const auto rows = RowLayout(steps);
  if (selectedRow >= rows.size()) return Nothing(EditStatus::NoSuchRow);
  if (rows[selectedRow].kind == RowKind::Delay) return Nothing(EditStatus::DelayRowSelected);
  if (selectedRow + 1 == rows.size()) return Nothing(EditStatus::LastRow);
  // The selected row is a key row, the last of its step, so the row below belongs to the next
  // step, whether it shows a delay or a key.
  const std::size_t next = rows[selectedRow + 1].stepOffset;
  SetStepDelay(steps, next, kInsertedDelayMs);
  ResetFirstStepDelay(steps);
  return Changed();
}

EditResult DeleteRow(StepBuffers& steps, std::size_t row) {
  const auto rows = RowLayout(steps);
  if (row >= rows.size()) return Nothing(EditStatus::NoSuchRow);
  const std::size_t offset = rows[row].stepOffset;
  if (rows[row].kind == RowKind::Delay) {
    SetStepDelay(steps, offset, kStepWithoutDelay);
  } else {
    RemoveStep(steps, offset);
  }
  // Deleting the first step moves the second to the front, where its delay would have nothing to
  // follow.
  ResetFirstStepDelay(steps);
  return Changed();
}

std::uint32_t ClampEditedDelay(std::uint64_t typedMs) {
  // Clamped while still 64 bits wide: 4294967297 becomes 60000, where narrowing first would wrap
  // it to 1.
  return static_cast<std::uint32_t>(std::clamp<std::uint64_t>(typedMs, kMinEditedDelayMs, kMaxDelayMs));
}

EditResult SetDelayAtRow(StepBuffers& steps, std::size_t row, std::uint64_t typedMs) {
  const auto rows = RowLayout(steps);
  if (row >= rows.size()) return Nothing(EditStatus::NoSuchRow);
  if (rows[row].kind != RowKind::Delay) return Nothing(EditStatus::NotADelayRow);
  const std::size_t stepsBefore = ListSteps(steps).size();
  if (!SetStepDelay(steps, rows[row].stepOffset, ClampEditedDelay(typedMs))) return Nothing(EditStatus::NoRoom);
  // A delay that outgrows the inline form pushes later steps up two bytes, which can drop steps
  // off the end of a full stream.
  const bool lostTail = ListSteps(steps).size() < stepsBefore;
  ResetFirstStepDelay(steps);
  return Changed(lostTail);
}

}  // namespace velmora

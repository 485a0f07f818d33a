#pragma once
// The edits of the step list, as operations on the two step buffers of the macro being shown.
// Rows are numbered from 0 as the step list shows them (step_rows.h). Each operation changes
// both buffers together or neither; afterwards the caller stores the buffers into the macro's
// record and shows its rows again.
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/keymap/key_name_table.h"
#include "core/macro/step_stream.h"

namespace velmora {

inline constexpr std::uint32_t kInsertedDelayMs = 50;
inline constexpr std::uint32_t kMinEditedDelayMs = 2;

enum class EditStatus : std::uint8_t {
  Changed,           // the buffers changed
  NoSuchRow,         // no such row in the list: nothing changed
  LastRow,           // a delay was asked for after the last row: no step follows it
  DelayRowSelected,  // a delay was asked for on a delay row: the user edits that delay instead
  NotADelayRow,      // a delay value was given for a key row
  NoRoom,            // the insertion point is the end of a full stream: nothing fits there
};

struct EditResult {
  EditStatus status = EditStatus::NoSuchRow;
  bool lostTail = false;  // an insertion into a full stream dropped its last step(s)
  bool Changed() const { return status == EditStatus::Changed; }
};

// ---- One recorded key action before or after the selected row -------------------------------
enum class InsertSide : std::uint8_t { Before, After };

// The row at which the recorded key goes: always the first row of a step or the end of the list.
// Before: 0 for row 0; the row itself when it is a delay row; the delay row above a key row that
// has one; else the row. After: the end for the last row; past the key row that follows a delay
// row; else the next row. Nothing when the selected row is not in the list.
std::optional<std::size_t> KeyInsertRow(const StepBuffers& steps, std::size_t selectedRow, InsertSide side);

// The insert mode: each press of a key is inserted at the insert row, which then moves past it;
// the first release is inserted too and ends the mode. Inserted steps carry no delay, and every
// repeat press of a held key is inserted. A key the keyboard has no code for is not inserted
// (its release still ends the mode). A release whose press the mode did not see (the Enter that
// chose the menu item, let go after the hook was installed) is neither inserted nor ends it.
class KeyInsertion {
 public:
  explicit KeyInsertion(std::size_t insertRow) : row_(insertRow) {}

  struct Result {
    bool inserted = false;
    bool lostTail = false;
    bool ended = false;  // the mode is over: the caller removes the hook
  };
  Result Feed(StepBuffers& steps, const KeyNameTable& names, std::uint8_t vk, bool release);

  bool Active() const { return active_; }
  std::size_t Row() const { return row_; }

 private:
  std::size_t row_;
  bool active_ = true;
  std::bitset<256> pressed_;
};

// ---- Mouse buttons, delays, deletion --------------------------------------------------------
enum class MouseAction : std::uint8_t { Press, Release, Click };

// Inserts the press, the release, or both (a click) of a mouse button right after the step that
// holds the selected row.
EditResult InsertMouseSteps(StepBuffers& steps, std::size_t selectedRow, MouseButton button, MouseAction action);

// Gives the step after the selected key row a delay of 50 ms (replacing any delay it had).
EditResult InsertDelay(StepBuffers& steps, std::size_t selectedRow);

// A delay row loses only the delay; a key row loses its whole step.
EditResult DeleteRow(StepBuffers& steps, std::size_t row);

// The delay typed over a delay row, clamped to 2..60 000 ms; the step moves between the inline
// and the escape form as the value needs.
std::uint32_t ClampEditedDelay(std::uint64_t typedMs);
EditResult SetDelayAtRow(StepBuffers& steps, std::size_t row, std::uint64_t typedMs);

}  // namespace velmora

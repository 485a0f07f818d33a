#pragma once
// A macro's steps are kept twice, in two 190-byte buffers with the same layout: DeviceSteps holds
// the keyboard's key codes (what the keyboard plays), HostSteps the host key numbers (virtual-key
// codes, used to show the steps by name). Both always hold the same steps at the same offsets;
// only the key byte differs. Every operation here changes both buffers together and never
// touches a byte outside them.
//
// A step is 2 or 4 bytes:
//   byte 0  control: bit 7 set = release, clear = press; bits 0..6 = delay D in ms before the
//           event, 1 = no delay, 127 = DelayEscape (the delay follows the key byte)
//   byte 1  key: device code (DeviceSteps) or host key number (HostSteps)
//   byte 2,3 only when D = 127: the delay in ms, big-endian
// A step whose key byte is 0 ends the stream; the rest of the buffer is zero.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace velmora {

inline constexpr std::size_t kStepBufferSize = 190;
inline constexpr std::uint8_t kReleaseBit = 0x80;
inline constexpr std::uint8_t kDelayMask = 0x7F;
inline constexpr std::uint8_t kNoDelay = 1;
inline constexpr std::uint8_t kDelayEscape = 127;
inline constexpr std::uint32_t kMaxDelayMs = 60000;
inline constexpr std::size_t kPlainStepSize = 2;
inline constexpr std::size_t kEscapedStepSize = 4;

// Mouse buttons use the same byte in both streams (records 240..242 of the key name table).
enum class MouseButton : std::uint8_t { Left = 0xF0, Right = 0xF1, Middle = 0xF2 };

using StepBuffer = std::array<std::uint8_t, kStepBufferSize>;

struct StepBuffers {
  StepBuffer device{};  // DeviceSteps
  StepBuffer host{};    // HostSteps
  bool operator==(const StepBuffers&) const = default;
};

// One decoded step of a stream.
struct Step {
  std::size_t offset = 0;
  std::size_t size = kPlainStepSize;  // 2, or 4 in the escape form
  bool release = false;
  std::uint8_t delayField = kNoDelay;  // control bits 0..6
  std::uint16_t delay = kNoDelay;      // in ms: the field, or the escaped value
  std::uint8_t deviceKey = 0;
  std::uint8_t hostKey = 0;

  bool Escaped() const { return delayField == kDelayEscape; }
};

// The step at offset, or nothing at the end of the stream: a key byte of 0 in either buffer,
// the end of the buffer, or a step whose bytes would not all fit.
std::optional<Step> StepAt(const StepBuffers& steps, std::size_t offset);
std::vector<Step> ListSteps(const StepBuffers& steps);
// The byte after the last step (0 for an empty stream); where recording appends.
std::size_t StreamEnd(const StepBuffers& steps);

// ---- Rows -----------------------------------------------------------------------------------
// Each step shows as one or two rows of the step list: a delay row when it carries a delay, then
// its key row. A delay field of 0 or 1 means no delay row; the first step of a stream shows no
// delay row when it is a press. Row counting and the row lookups follow the same rule.
enum class RowKind : std::uint8_t { Delay, Press, Release };

struct RowRef {
  RowKind kind;
  std::size_t stepOffset;  // the step the row belongs to
};

bool HasDelayRow(const Step& step, bool firstStep);
std::vector<RowRef> RowLayout(const StepBuffers& steps);
std::size_t RowCount(const StepBuffers& steps);
bool IsDelayRow(const StepBuffers& steps, std::size_t row);

// Offset of the step whose first row is `row`; row == RowCount gives the end of the stream
// (the place for appending). Nothing when no step starts at that row.
std::optional<std::size_t> OffsetOfRow(const StepBuffers& steps, std::size_t row);
// Offset of the step whose rows include `row` (a delay row and its key row share one step).
std::optional<std::size_t> StepHoldingRow(const StepBuffers& steps, std::size_t row);

// ---- Encoding -------------------------------------------------------------------------------
struct EncodedStep {
  std::array<std::uint8_t, kEscapedStepSize> bytes{};  // control, key, [delay high, delay low]
  std::size_t size = kPlainStepSize;
};

// A delay of 0 or 1 ms is the plain step (D = 1); 2..126 are written inline; 127 and more use
// the escape form, capped at 60 000 ms.
EncodedStep EncodeStep(bool release, std::uint32_t delayMs, std::uint8_t key);

// ---- Changes to both buffers ----------------------------------------------------------------
enum class Insertion : std::uint8_t {
  Inserted,
  InsertedLosingTail,  // the stream was full: the steps pushed past byte 190 were dropped whole
  NoRoom,              // the step would start or end past byte 190: nothing changed
  NotAStepStart,       // offset is neither the start of a step nor the end of the stream
};

// Inserts one step at a step boundary (an offset from OffsetOfRow or StreamEnd). The bytes from
// offset move up; whatever no longer fits in 190 bytes drops out, a step never half.
Insertion InsertStep(StepBuffers& steps, std::size_t offset, bool release, std::uint32_t delayMs,
                     std::uint8_t deviceKey, std::uint8_t hostKey);
// Removes the whole step at offset (with its delay); the bytes freed at the end become 0.
bool RemoveStep(StepBuffers& steps, std::size_t offset);
// Gives the step at offset a new delay, keeping its press or release bit; the step grows to or
// shrinks from the escape form as needed (growing into a full stream drops the tail). False when
// there is no step at offset, or when a step in the last two bytes would have to grow.
bool SetStepDelay(StepBuffers& steps, std::size_t offset, std::uint32_t delayMs);
// The first step carries no delay: its delay becomes 1 (an escaped first step loses its two delay
// bytes). Run after every deleting or delay-changing edit.
void ResetFirstStepDelay(StepBuffers& steps);

}  // namespace velmora

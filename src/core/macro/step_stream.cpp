/*
 * Reads and edits a macro's steps, held as two parallel byte streams that share controls, delays
 * and offsets and differ in their key numbers. No length is stored: a walk from offset 0 goes from
 * step to step by size until StepAt finds no whole step, and the step list, the end and the rows
 * all come from that walk. Edits first check that the offset is a step start, then shift both
 * buffers by the same amount, write the new bytes and clear what lies behind the end. Skipping
 * that clearing could let leftover bytes be read as steps once the stream grows again.
 */
#include "core/macro/step_stream.h"

#include <algorithm>

namespace velmora {

namespace {

constexpr std::uint8_t kEscapedControlDelayHigh = 2;  // byte offsets inside an escaped step
constexpr std::uint8_t kEscapedControlDelayLow = 3;

std::uint8_t Control(bool release, std::uint8_t delayField) {
  return static_cast<std::uint8_t>((release ? kReleaseBit : 0) | (delayField & kDelayMask));
}

// Moves buffer[from..] up by `by` bytes; what passes byte 190 drops out.
void ShiftUp(StepBuffer& buffer, std::size_t from, std::size_t by) {
  if (from >= buffer.size()) return;
  // Source and target overlap and the bytes move up, so the copy runs from the back; a forward
  // copy would overwrite bytes not yet moved.
  std::copy_backward(buffer.begin() + static_cast<std::ptrdiff_t>(from),
                     buffer.end() - static_cast<std::ptrdiff_t>(std::min(by, buffer.size() - from)),
                     buffer.end());
}

// Moves buffer[from + by..] down onto buffer[from..]; the bytes freed at the end become 0.
void ShiftDown(StepBuffer& buffer, std::size_t from, std::size_t by) {
  if (from >= buffer.size()) return;
  by = std::min(by, buffer.size() - from);
  std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(from + by), buffer.end(),
            buffer.begin() + static_cast<std::ptrdiff_t>(from));
  std::fill(buffer.end() - static_cast<std::ptrdiff_t>(by), buffer.end(), 0);
}

void ShiftUpBoth(StepBuffers& steps, std::size_t from, std::size_t by) {
  ShiftUp(steps.device, from, by);
  ShiftUp(steps.host, from, by);
}

void ShiftDownBoth(StepBuffers& steps, std::size_t from, std::size_t by) {
  ShiftDown(steps.device, from, by);
  ShiftDown(steps.host, from, by);
}

// Everything from the end of the stream on becomes 0, so that a step cut in half by an insertion
// into a full stream (an escaped step whose delay bytes fell off) is dropped whole.
void ZeroAfterEnd(StepBuffers& steps) {
  const std::size_t end = StreamEnd(steps);
  std::fill(steps.device.begin() + static_cast<std::ptrdiff_t>(end), steps.device.end(), 0);
  std::fill(steps.host.begin() + static_cast<std::ptrdiff_t>(end), steps.host.end(), 0);
}

// A key or delay byte can look like a control, so an offset is checked by walking from 0: the walk
// either lands on it or steps past it. The end of the stream counts as a start, which is what
// allows appending.
bool IsStepStart(const StepBuffers& steps, std::size_t offset) {
  std::size_t p = 0;
  while (p < offset) {
    const auto step = StepAt(steps, p);
    if (!step) return false;
    p += step->size;
  }
  return p == offset;
}

// Writes the control (and the escaped delay, for a step already in the escape form) of the step
// at offset in both buffers; the step's size must already match the delay.
void WriteDelay(StepBuffers& steps, std::size_t offset, bool release, std::uint32_t delayMs) {
  // The key is passed as 0 because the key byte is not copied below; the two buffers keep their
  // own keys.
  const EncodedStep encoded = EncodeStep(release, delayMs, 0);
  for (StepBuffer* buffer : {&steps.device, &steps.host}) {
    (*buffer)[offset] = encoded.bytes[0];
    if (encoded.size == kEscapedStepSize) {
      (*buffer)[offset + kEscapedControlDelayHigh] = encoded.bytes[kEscapedControlDelayHigh];
      (*buffer)[offset + kEscapedControlDelayLow] = encoded.bytes[kEscapedControlDelayLow];
    }
  }
}

}  // namespace

std::optional<Step> StepAt(const StepBuffers& steps, std::size_t offset) {
  if (offset + kPlainStepSize > kStepBufferSize) return std::nullopt;
  Step step;
  step.offset = offset;
  step.deviceKey = steps.device[offset + 1];
  step.hostKey = steps.host[offset + 1];
  // A zero key in either buffer ends the stream for both, which keeps the two lists of steps
  // equally long.
  if (step.deviceKey == 0 || step.hostKey == 0) return std::nullopt;
  // Control and delay are read from the device buffer alone, so an edit that changed them in the
  // host buffer only would go unnoticed here.
  const std::uint8_t control = steps.device[offset];
  step.release = (control & kReleaseBit) != 0;
  step.delayField = control & kDelayMask;
  step.delay = step.delayField;
  if (step.Escaped()) {
    // An escaped step needs four bytes: one starting at 188 has room for its control and key but
    // not its delay, and ends the stream instead.
    if (offset + kEscapedStepSize > kStepBufferSize) return std::nullopt;
    step.size = kEscapedStepSize;
    step.delay = static_cast<std::uint16_t>((steps.device[offset + kEscapedControlDelayHigh] << 8) |
                                            steps.device[offset + kEscapedControlDelayLow]);
  }
  return step;
}

std::vector<Step> ListSteps(const StepBuffers& steps) {
  std::vector<Step> out;
  std::size_t p = 0;
  while (const auto step = StepAt(steps, p)) {
    out.push_back(*step);
    p += step->size;
  }
  return out;
}

std::size_t StreamEnd(const StepBuffers& steps) {
  std::size_t p = 0;
  while (const auto step = StepAt(steps, p)) p += step->size;
  return p;
}

bool HasDelayRow(const Step& step, bool firstStep) {
  if (step.delayField <= kNoDelay) return false;
  // A press that opens the macro shows no delay row even if its bytes hold a delay; a release in
  // that place does.
  if (firstStep && !step.release) return false;
  return true;
}

// Two neighbouring rows with the same stepOffset are the delay row and key row of one step;
// OffsetOfRow relies on this.
std::vector<RowRef> RowLayout(const StepBuffers& steps) {
  std::vector<RowRef> rows;
  bool first = true;
  for (const Step& step : ListSteps(steps)) {
    if (HasDelayRow(step, first)) rows.push_back({RowKind::Delay, step.offset});
    rows.push_back({step.release ? RowKind::Release : RowKind::Press, step.offset});
    first = false;
  }
  return rows;
}

std::size_t RowCount(const StepBuffers& steps) { return RowLayout(steps).size(); }

bool IsDelayRow(const StepBuffers& steps, std::size_t row) {
  const auto rows = RowLayout(steps);
  return row < rows.size() && rows[row].kind == RowKind::Delay;
}

// Gives an offset where a step can be inserted: the row after the last maps to the end of the
// stream, and a key row below its own delay row gives nothing, since inserting there would split
// the step.
std::optional<std::size_t> OffsetOfRow(const StepBuffers& steps, std::size_t row) {
  const auto rows = RowLayout(steps);
  if (row == rows.size()) return StreamEnd(steps);
  if (row > rows.size()) return std::nullopt;
  // The first row of a step is the one whose predecessor belongs to another step.
  if (row > 0 && rows[row - 1].stepOffset == rows[row].stepOffset) return std::nullopt;
  return rows[row].stepOffset;
}

// Unlike OffsetOfRow, this accepts both rows of a step but not the row after the last.
std::optional<std::size_t> StepHoldingRow(const StepBuffers& steps, std::size_t row) {
  const auto rows = RowLayout(steps);
  if (row >= rows.size()) return std::nullopt;
  return rows[row].stepOffset;
}

// The delay picks the form. A delay of 300 ms is too large for the control byte, so the control
// holds kDelayEscape and the bytes after the key hold 0x01 and 0x2C, which StepAt joins again as 1
// * 256 + 44. The cap of 60 000 keeps the value within those 16 bits.
EncodedStep EncodeStep(bool release, std::uint32_t delayMs, std::uint8_t key) {
  EncodedStep out;
  const std::uint32_t delay = std::min(delayMs, kMaxDelayMs);
  out.bytes[1] = key;
  if (delay < kDelayEscape) {
    // A delay of 0 is raised to kNoDelay, so both are stored alike.
    out.bytes[0] = Control(release, static_cast<std::uint8_t>(std::max<std::uint32_t>(delay, kNoDelay)));
    out.size = kPlainStepSize;
  } else {
    out.bytes[0] = Control(release, kDelayEscape);
    out.bytes[2] = static_cast<std::uint8_t>(delay >> 8);
    out.bytes[3] = static_cast<std::uint8_t>(delay & 0xFF);
    out.size = kEscapedStepSize;
  }
  return out;
}

// Both keys must be nonzero: a zero key would end the stream at this offset, and ZeroAfterEnd
// would then wipe all the steps behind it.
Insertion InsertStep(StepBuffers& steps, std::size_t offset, bool release, std::uint32_t delayMs,
                     std::uint8_t deviceKey, std::uint8_t hostKey) {
  if (!IsStepStart(steps, offset)) return Insertion::NotAStepStart;
  const EncodedStep device = EncodeStep(release, delayMs, deviceKey);
  const EncodedStep host = EncodeStep(release, delayMs, hostKey);
  if (offset + device.size > kStepBufferSize) return Insertion::NoRoom;
  const std::size_t stepsBefore = ListSteps(steps).size();
  ShiftUpBoth(steps, offset, device.size);
  std::copy_n(device.bytes.begin(), device.size, steps.device.begin() + static_cast<std::ptrdiff_t>(offset));
  std::copy_n(host.bytes.begin(), host.size, steps.host.begin() + static_cast<std::ptrdiff_t>(offset));
  ZeroAfterEnd(steps);
  // 95 plain steps fill the 190 bytes; one more inserted among them still leaves 95 instead of 96,
  // so a step was lost.
  const bool lost = ListSteps(steps).size() < stepsBefore + 1;
  return lost ? Insertion::InsertedLosingTail : Insertion::Inserted;
}

bool RemoveStep(StepBuffers& steps, std::size_t offset) {
  if (!IsStepStart(steps, offset)) return false;
  const auto step = StepAt(steps, offset);
  // The end of the stream passes as a step start but holds no step to remove.
  if (!step) return false;
  ShiftDownBoth(steps, offset, step->size);
  ZeroAfterEnd(steps);
  return true;
}

bool SetStepDelay(StepBuffers& steps, std::size_t offset, std::uint32_t delayMs) {
  if (!IsStepStart(steps, offset)) return false;
  const auto step = StepAt(steps, offset);
  if (!step) return false;
  const std::size_t newSize = EncodeStep(step->release, delayMs, 0).size;
  // Checked before any byte moves, so a refusal leaves both buffers as they were.
  if (offset + newSize > kStepBufferSize) return false;  // no room for the delay bytes
  if (newSize > step->size) {
    // Inline to escape form: room for the two delay bytes after the key byte.
    ShiftUpBoth(steps, offset + kPlainStepSize, kEscapedStepSize - kPlainStepSize);
  } else if (newSize < step->size) {
    // Escape form to inline: the two delay bytes after the key are closed up, and later steps move
    // down with them.
    ShiftDownBoth(steps, offset + kPlainStepSize, kEscapedStepSize - kPlainStepSize);
  }
  // Must come before ZeroAfterEnd, whose walk takes the step's size from its control; with the old
  // control it would misjudge where the next step starts and could clear good steps.
  WriteDelay(steps, offset, step->release, delayMs);
  ZeroAfterEnd(steps);
  return true;
}

// Shrinks an escaped first step by two bytes, so offsets of later steps taken before the call no
// longer hold.
void ResetFirstStepDelay(StepBuffers& steps) {
  const auto first = StepAt(steps, 0);
  if (!first || first->delayField == kNoDelay) return;
  SetStepDelay(steps, 0, kNoDelay);
}

}  // namespace velmora

#include "core/macro/macro_recorder.h"

#include "core/macro/step_rows.h"

namespace velmora {

void MacroRecorder::Start(StepBuffers& steps) {
  steps = StepBuffers{};
  lastRowText_.clear();
  previous_.reset();
  held_.reset();
  heldOrder_.clear();
  recording_ = true;
}

void MacroRecorder::ReleaseHeldKeys(StepBuffers& steps, const KeyNameTable& names) {
  for (auto vk = heldOrder_.rbegin(); vk != heldOrder_.rend(); ++vk)
    InsertStep(steps, StreamEnd(steps), true, kNoDelay, names.Code(*vk), *vk);
  held_.reset();
  heldOrder_.clear();
}

std::uint32_t MacroRecorder::DelayOf(std::chrono::steady_clock::duration elapsed) {
  if (elapsed.count() <= 0) return 0;
  // Whole microseconds first, then whole milliseconds, both truncating.
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
  const auto ms = us / 1000;
  return ms > kMaxDelayMs ? kMaxDelayMs : static_cast<std::uint32_t>(ms);
}

RecordResult MacroRecorder::Feed(StepBuffers& steps, const KeyNameTable& names, const HookedKeyEvent& event) {
  RecordResult result;
  if (!recording_) return result;

  // A key the keyboard has no code for would end the keyboard's copy of the stream at that step;
  // it is not recorded, and the time until the next event counts from the last recorded one.
  const std::uint8_t code = names.Code(event.vk);
  if (code == 0 || event.vk == 0) {
    result.status = RecordStatus::NoDeviceCode;
    return result;
  }

  // A key that was already down when the recording began (or before the hook saw it): its
  // release alone would play as a lone step.
  if (event.release && !held_.test(event.vk)) {
    result.status = RecordStatus::UnpairedRelease;
    return result;
  }

  const std::u16string rowText = KeyRowText(names, event.vk, event.release);
  const std::size_t end = StreamEnd(steps);
  const bool repeat = rowText == lastRowText_;

  std::chrono::steady_clock::duration elapsed{};
  if (!event.release && end == 0) {
    previous_ = event.at;
  } else if (event.release || !repeat) {
    if (previous_) elapsed = event.at - *previous_;
    previous_ = event.at;
  }
  result.delayMs = DelayOf(elapsed);

  if (repeat) {
    result.status = RecordStatus::Repeat;
    return result;
  }

  // The first step carries no delay; without the record-delays option no step does.
  const std::uint32_t delay = (recordDelays_ && end > 0) ? result.delayMs : kNoDelay;
  const EncodedStep encoded = EncodeStep(event.release, delay, code);
  // Room is kept after every step for the releases of the keys held: a plain release each, and
  // for a new press its own release in the largest form it may take.
  const std::size_t held = held_.count();
  const std::size_t needed =
      event.release ? encoded.size + (held - 1) * kPlainStepSize
                    : encoded.size + held * kPlainStepSize + (recordDelays_ ? kEscapedStepSize : kPlainStepSize);
  if (end + needed > kStepBufferSize) {
    ReleaseHeldKeys(steps, names);
    recording_ = false;
    result.status = RecordStatus::Full;
    return result;
  }
  InsertStep(steps, end, event.release, delay, code, event.vk);
  if (event.release) {
    held_.reset(event.vk);
    std::erase(heldOrder_, event.vk);
  } else if (!held_.test(event.vk)) {
    held_.set(event.vk);
    heldOrder_.push_back(event.vk);
  }
  lastRowText_ = rowText;
  result.status = RecordStatus::Appended;
  result.offset = end;
  return result;
}

}  // namespace velmora

#pragma once
// Recording a macro from hooked key events. Each event (host key number, press or release, time
// from a steady clock) becomes one step appended to the step buffers. The first step carries no
// delay; with the record-delays option on, later steps carry the time since the previous event,
// at most 60 000 ms. A press whose row text equals the last recorded row (the repeat presses of
// a held key) is dropped. The buffers are never written past their 190 bytes: when the next step
// would not fit, the recording stops.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "core/keymap/key_name_table.h"
#include "core/macro/step_stream.h"

namespace velmora {

struct HookedKeyEvent {
  std::uint8_t vk = 0;  // host key number
  bool release = false;
  std::chrono::steady_clock::time_point at{};
};

enum class RecordStatus : std::uint8_t {
  Appended,
  Repeat,        // same row text as the last recorded step: dropped
  NoDeviceCode,  // the keyboard has no code for this key: not recordable, dropped
  Full,          // the step would not fit in 190 bytes: dropped, and recording has stopped
  NotRecording,
};

struct RecordResult {
  RecordStatus status = RecordStatus::NotRecording;
  std::uint32_t delayMs = 0;  // the delay measured before this event
  std::size_t offset = 0;     // where the step was appended
};

class MacroRecorder {
 public:
  // Recording always replaces the macro's steps: the buffers are cleared.
  void Start(StepBuffers& steps);
  void Stop() { recording_ = false; }
  bool Recording() const { return recording_; }

  // The record-delays option; it may change while recording.
  void SetRecordDelays(bool on) { recordDelays_ = on; }
  bool RecordDelays() const { return recordDelays_; }

  // Appends at the end of the stream in `steps` (which may be another macro's buffers than at
  // Start: the recording then goes on after that macro's steps).
  RecordResult Feed(StepBuffers& steps, const KeyNameTable& names, const HookedKeyEvent& event);

  // Elapsed time as the recorder turns it into a delay: whole milliseconds, 0 for time going
  // backwards, capped at 60 000.
  static std::uint32_t DelayOf(std::chrono::steady_clock::duration elapsed);

 private:
  bool recording_ = false;
  bool recordDelays_ = false;
  std::u16string lastRowText_;
  std::optional<std::chrono::steady_clock::time_point> previous_;
};

}  // namespace velmora

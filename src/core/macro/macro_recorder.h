#pragma once
// Recording a macro from hooked key events. Each event (host key number, press or release, time
// from a steady clock) becomes one step appended to the step buffers. The first step carries no
// delay; with the record-delays option on, later steps carry the time since the previous event,
// at most 60 000 ms. A press whose row text equals the last recorded row (the repeat presses of
// a held key) is dropped, and so is a release whose press was not recorded (a key already down
// when the recording began), which would play as a lone step. The buffers are never written past
// their 190 bytes, and a full macro never ends with a key held down: a press is recorded only
// while its release still fits after it; when it does not, the recording stops and the keys still
// held get their (plain) releases at the end of the macro.
#include <bitset>
#include <chrono>
#include <cstdint>
#include <vector>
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
  UnpairedRelease,  // a release whose press was not recorded: dropped
  Full,          // the step (or its release after it) would not fit in 190 bytes: dropped, the keys
                 // still held were released at the end, and recording has stopped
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
  // Ends a full recording: each key still held is released, last pressed first.
  void ReleaseHeldKeys(StepBuffers& steps, const KeyNameTable& names);

  bool recording_ = false;
  bool recordDelays_ = false;
  std::u16string lastRowText_;
  std::optional<std::chrono::steady_clock::time_point> previous_;
  std::bitset<256> held_;               // keys whose press was recorded and release not yet
  std::vector<std::uint8_t> heldOrder_;  // the same keys, in press order
};

}  // namespace velmora

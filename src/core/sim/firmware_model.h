#pragma once
// The simulated keyboard's firmware: it takes requests on the configuration interface, answers
// gets, runs the bulk transfers and changes its memory. No threads and no timing here; the
// SimulatedKeyboard around it delivers the acknowledgements and handles plugging.
#include <cstddef>
#include <deque>
#include <span>

#include "core/device/hid_device.h"
#include "core/sim/keyboard_memory.h"

namespace velmora::sim {

class FirmwareModel {
 public:
  explicit FirmwareModel(const KeyboardMemory& memory = FactoryMemory()) : memory_(memory) {}

  struct Outcome {
    bool accepted = false;     // the report was taken (a request with a bad checksum is ignored)
    bool acknowledge = false;  // a write command completed: acknowledge it on the event interface
    bool memoryChanged = false;
  };

  // A feature report sent by the host. A new request ends an unfinished bulk write; the input
  // reports of a bulk read already sent stay queued until the host reads or discards them.
  Outcome Request(const FeatureReport& request);
  // The reply a get receives now: byte 1 echoes the last request's command, values from byte 2.
  FeatureReport Reply() const { return reply_; }
  // The next input report of a bulk read; false when none is pending.
  bool Input(BulkReport& report);
  // Drops the input reports still pending; returns how many.
  std::size_t DiscardInputs();
  // An output report sent by the host; used when a bulk write is pending, ignored otherwise.
  Outcome Output(const BulkReport& report);

  const KeyboardMemory& memory() const { return memory_; }
  KeyboardMemory& memory() { return memory_; }

 private:
  enum class BulkTarget { None, KeyTable, KeyEnableMask, MacroSlot };

  void StartInputs(std::span<const std::uint8_t> source, std::size_t payloadBytes);

  KeyboardMemory memory_;
  FeatureReport reply_{};
  std::deque<BulkReport> inputs_;
  BulkTarget writeTarget_ = BulkTarget::None;
  std::size_t writeSlot_ = 0;
  std::size_t writeBlocksExpected_ = 0;
  std::size_t writeBlocksDone_ = 0;
};

}  // namespace velmora::sim

#pragma once
// A simulated Velmora keyboard behind the HID seam, faithful enough that every sequence of the
// keyboard link runs against it unchanged. It enumerates as two interfaces of 0x04D9:0xA123
// (configuration: USB interface 3; events: interface 1 with four top-level collections), opens
// them, answers the configuration protocol from its memory (firmware_model.h), acknowledges each
// completed write command on the event interface with a kind-4 report, and sends the event byte
// of a pressed key whose entry is a HostEvent.
//
// Thread-safe: the UI thread, the start-up reader, the listener and a test may all use it.
// Opened interfaces stay valid (and fail) after the keyboard object is gone.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/device/hid_device.h"
#include "core/sim/keyboard_memory.h"

namespace velmora::sim {

class SimulatedKeyboard final : public HidEnumerator, public HidOpener {
 public:
  static constexpr const char* kConfigurationPath = "sim:velmora/3";
  static constexpr const char* kEventPath = "sim:velmora/1";
  static constexpr int kConfigurationInterface = 3;
  static constexpr int kEventInterface = 1;

  // Awkward behaviour on demand, for tests.
  struct Faults {
    bool noAck = false;                             // writes are never acknowledged
    std::chrono::milliseconds ackDelay{0};          // acknowledgements arrive this much later
    std::optional<std::uint8_t> keyEventBeforeAck;  // this key event comes before each acknowledgement
    std::size_t eventReportLength = 4;              // event reports are cut to 1..4 bytes
    int corruptRequests = 0;    // the next n requests arrive with a bad checksum (and are ignored)
    int failGets = 0;           // the next n gets fail (the request before each was taken)
    int unplugAfterRequests = 0;  // when n > 0: pulled out right after taking its n-th next
                                  // request, before acknowledging it (the watcher is not told)
    int loseAck = 0;  // when n > 0: the n-th next acknowledgement is lost (its write was taken)
  };

  // What crossed, for tests.
  struct Stats {
    std::size_t requestsAccepted = 0;
    std::size_t requestsIgnored = 0;  // bad checksum
    std::size_t acknowledgements = 0;
    std::size_t keyEvents = 0;
    std::size_t eventsDelivered = 0;  // event reports the host has read
    std::size_t eventsPending = 0;    // event reports waiting to be read
    std::size_t eventsDropped = 0;    // event reports lost because nobody read them in time
  };

  SimulatedKeyboard();  // plugged in, factory memory, firmware 1.9
  explicit SimulatedKeyboard(const KeyboardMemory& memory);
  ~SimulatedKeyboard() override;
  SimulatedKeyboard(const SimulatedKeyboard&) = delete;
  SimulatedKeyboard& operator=(const SimulatedKeyboard&) = delete;

  // Its two interfaces while plugged in; nothing while unplugged.
  std::vector<HidInterfaceInfo> Enumerate() override;
  // Opens one of its interfaces while plugged in; null otherwise.
  std::unique_ptr<HidDevice> Open(const std::string& path) override;

  // Unplugging makes every call on an opened interface fail for good and drops pending events;
  // after Plug the host opens the interfaces again. Both tell the plug observer (if any), on the
  // calling thread.
  void Plug();
  void Unplug();
  bool IsPlugged() const;

  KeyboardMemory Memory() const;
  void SetMemory(const KeyboardMemory& memory);
  void SetFirmwareVersion(std::uint8_t major, std::uint8_t minor);

  // Presses key `key` (index 0..107): an enabled key whose entry is a HostEvent sends its event
  // byte; other keys send nothing. Returns whether an event was sent.
  bool PressKey(std::size_t key);

  bool SaveToFile(const std::filesystem::path& file) const;
  bool LoadFromFile(const std::filesystem::path& file);  // false: memory unchanged
  // Loads the memory from `file` if it holds one, else writes the current memory there; from
  // then on the memory is saved to it after every change. False when it cannot be written.
  bool PersistTo(const std::filesystem::path& file);

  void SetFaults(const Faults& faults);
  Stats GetStats() const;

  // Told true on Plug and false on Unplug (used by SimulatedDeviceWatcher); null to stop.
  // No call is running once this returns.
  void SetPlugObserver(std::function<void(bool plugged)> observer);

  struct State;  // shared with the opened interfaces

 private:
  std::shared_ptr<State> state_;
};

}  // namespace velmora::sim

// The event interface: the input is what the interface delivers, one raw read after another,
// each a length byte (0: the read times out, 0xFF: the read fails, else up to 64 report bytes
// follow) and then the bytes. The first byte chooses how reports are picked out: by the report
// ids of the event collection in the keyboard's report descriptor (hidraw), or all of them.
// The listener reads them as it reads the keyboard; the key events it posts are then handled as
// the main window handles them (the host action of the event byte).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/device/ack_flag.h"
#include "core/device/device_listener.h"
#include "core/device/event_collection.h"
#include "core/device/feature_report.h"
#include "core/device/ui_event_queue.h"
#include "core/keymap/host_actions.h"
#include "core/keymap/recording_launcher.h"
#include "core/sim/simulated_keyboard.h"
#include "fuzz_support.h"

using namespace velmora;

namespace {

constexpr std::uint8_t kTimedOut = 0;
constexpr std::uint8_t kFails = 0xFF;
constexpr std::size_t kLargestReport = 64;

// The report ids the hidraw backend takes from the keyboard's event interface.
const std::vector<std::uint8_t>& KeyboardEventIds() {
  static const std::vector<std::uint8_t> ids = [] {
    sim::SimulatedKeyboard keyboard;
    for (const HidInterfaceInfo& info : keyboard.Enumerate()) {
      if (info.path == sim::SimulatedKeyboard::kEventPath) return EventReportIds(info.reportDescriptor);
    }
    return std::vector<std::uint8_t>{};
  }();
  return ids;
}

// An event interface that delivers the input's reads, through the backend's own report picking.
class ScriptedEventInterface final : public HidDevice {
 public:
  ScriptedEventInterface(std::span<const std::uint8_t> script, std::span<const std::uint8_t> ids,
                         std::atomic<bool>& stop)
      : script_(script), ids_(ids), stop_(stop) {}

  EventRead ReadEvent(EventReport& report, std::chrono::milliseconds timeout) override {
    const auto read = [this](std::span<std::uint8_t> buffer, int) -> int {
      if (script_.empty()) {
        stop_ = true;
        return 0;
      }
      const std::uint8_t length = script_[0];
      script_ = script_.subspan(1);
      if (length == kTimedOut) return 0;
      if (length == kFails) return -1;
      const std::size_t n = std::min({std::size_t{length}, kLargestReport, script_.size(), buffer.size()});
      std::copy_n(script_.begin(), n, buffer.begin());
      script_ = script_.subspan(n);
      return static_cast<int>(n);
    };
    return ReadCollectionEvent(read, ids_, report, timeout);
  }

  bool SendFeatureReport(const FeatureReport&) override { return false; }
  bool GetFeatureReport(FeatureReport&) override { return false; }
  bool Write(const BulkReport&) override { return false; }
  bool Read(BulkReport&) override { return false; }

 private:
  std::span<const std::uint8_t> script_;
  std::span<const std::uint8_t> ids_;
  std::atomic<bool>& stop_;
};

// What the listener should make of the script: the acknowledgements and the key event bytes.
struct Expected {
  bool ack = false;
  std::vector<std::uint8_t> keyEvents;
};

Expected ExpectedOf(std::span<const std::uint8_t> script, std::span<const std::uint8_t> ids) {
  Expected expected;
  while (!script.empty()) {
    const std::uint8_t length = script[0];
    script = script.subspan(1);
    if (length == kTimedOut || length == kFails) continue;
    const std::size_t n = std::min({std::size_t{length}, kLargestReport, script.size()});
    const auto report = script.first(n);
    script = script.subspan(n);
    if (n < 2 || (!ids.empty() && std::ranges::find(ids, report[0]) == ids.end())) continue;
    if (report[1] == event_layout::kKindAck) {
      expected.ack = true;
    } else {
      expected.keyEvents.push_back(n >= 3 ? report[2] : 0);
    }
  }
  return expected;
}

// Records for a few event bytes, as the key assignment dialog stores host actions.
KeyActionTable HostActionTable() {
  KeyActionTable table{};
  const struct {
    std::uint8_t vk;
    ActionKind kind;
    const char16_t* path;
  } actions[] = {{0x41, ActionKind::OpenFile, u"/nonexistent/velmora.mp3"},
                 {0x42, ActionKind::OpenFolder, u"/"},
                 {0x43, ActionKind::StartProgram, u"/bin/sh"},
                 {0x44, ActionKind::PlaySound, u"relative.mp3"}};
  std::size_t r = 0;
  for (const auto& action : actions) {
    KeyActionRecord& record = table[r++];
    record.vk() = action.vk;
    record.kind() = static_cast<std::uint8_t>(action.kind);
    record.setPath(action.path);
  }
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> ids =
      (data[0] & 1) != 0 ? std::span<const std::uint8_t>(KeyboardEventIds()) : std::span<const std::uint8_t>();
  const std::span<const std::uint8_t> script(data + 1, size - 1);

  std::atomic<bool> stop{false};
  ScriptedEventInterface input(script, ids, stop);
  AckFlag ack;
  UiEventQueue queue;
  RunDeviceListener(input, stop, ack, queue, std::chrono::milliseconds(0));

  const Expected expected = ExpectedOf(script, ids);
  VELMORA_FUZZ_EXPECT(ack.IsSet() == expected.ack);
  static const KeyActionTable table = HostActionTable();
  RecordingLauncher launcher;
  std::vector<std::uint8_t> posted;
  queue.ProcessPending([&](const UiEvent& event) {
    VELMORA_FUZZ_EXPECT(event.kind == UiEvent::Kind::KeyEvent);
    posted.push_back(event.code);
    RunHostAction(table, event.code, launcher);
  });
  VELMORA_FUZZ_EXPECT(posted == expected.keyEvents);
  queue.Close();
  return 0;
}

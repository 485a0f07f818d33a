#include "core/device/device_listener.h"

#include <algorithm>
#include <thread>

#include "core/device/feature_report.h"

namespace velmora {

namespace {
constexpr std::chrono::milliseconds kFailedReadPause{200};
}  // namespace

void RunDeviceListener(HidDevice& input, const std::atomic<bool>& stop, AckFlag& ack, UiSink& sink,
                       std::chrono::milliseconds wait) {
  EventReport report{};
  while (!stop.load()) {
    // Bytes 0 and 2 are preset, so they stand when a report is shorter. Byte 1 is cleared too:
    // a report too short to carry its kind is dropped instead of repeating the previous kind.
    report[event_layout::kReportId] = event_layout::kReportIdPreset;
    report[event_layout::kKind] = 0;
    report[event_layout::kCode] = 0;
    const EventRead read = input.ReadEvent(report, wait);
    // A write waiting for its acknowledgement gives up at once while the interface fails.
    ack.SetInterfaceFailed(read.status == EventRead::Status::Failed);
    if (read.status == EventRead::Status::Failed) {
      // A failing interface (the keyboard was pulled out) fails at once: pace the retries, looking
      // at ListenerStop between them.
      const auto until = std::chrono::steady_clock::now() + std::min(wait, kFailedReadPause);
      while (!stop.load() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      continue;
    }
    if (read.status != EventRead::Status::Report || read.length <= event_layout::kKind) continue;
    if (report[event_layout::kKind] == event_layout::kKindAck) {
      ack.Set();
    } else {
      sink.PostKeyEvent(report[event_layout::kCode]);
    }
  }
}

}  // namespace velmora

#pragma once
// The HID transport seam: one opened interface of the keyboard (HidDevice), the list of present
// HID interfaces (HidEnumerator) and the way a path becomes an opened interface (HidOpener).
// Implementations: hidapi (hidapi_backend.h), the simulated keyboard (core/sim), and the tracing
// decorator (tracing_hid_device.h). None of them throws; every call reports success as a value.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace velmora {

inline constexpr std::size_t kFeatureReportSize = 9;  // report id 0, command, 6 parameters, checksum
inline constexpr std::size_t kBulkReportSize = 65;    // report id 0, 64 payload bytes
inline constexpr std::size_t kBulkPayloadSize = 64;
inline constexpr std::size_t kEventReportSize = 4;  // report id, kind, event code, unused

using FeatureReport = std::array<std::uint8_t, kFeatureReportSize>;
using BulkReport = std::array<std::uint8_t, kBulkReportSize>;
using EventReport = std::array<std::uint8_t, kEventReportSize>;

// Outcome of one read on the event interface.
struct EventRead {
  enum class Status { Report, TimedOut, Failed };
  Status status = Status::Failed;
  std::size_t length = 0;  // bytes stored into the buffer when status is Report (1..4)
};

// One opened HID interface. A call on an interface whose device has gone away fails.
// The configuration interface uses the feature and bulk calls; the event interface ReadEvent.
class HidDevice {
 public:
  virtual ~HidDevice() = default;

  // Sends the 9 bytes as a feature report (byte 0 is the report id).
  virtual bool SendFeatureReport(const FeatureReport& request) = 0;
  // Asks for a feature report; the caller sets reply[0] to the report id, the device fills the rest.
  virtual bool GetFeatureReport(FeatureReport& reply) = 0;
  // Writes one 65-byte output report (byte 0 is the report id 0).
  virtual bool Write(const BulkReport& report) = 0;
  // Reads one 65-byte input report into report[0..64]; report[0] is the report id 0.
  virtual bool Read(BulkReport& report) = 0;
  // Drops the input reports that wait unread (the rest of a bulk read whose exchange ended early
  // stays queued, and would be taken by the next bulk read), without waiting for more. Returns
  // how many were dropped. An interface that queues no input reports has none.
  virtual std::size_t DiscardPendingInput() { return 0; }
  // Waits at most `timeout` for one input report on the event interface. Only the bytes the
  // report carried are stored: a short report leaves the rest of the buffer as it was.
  virtual EventRead ReadEvent(EventReport& report, std::chrono::milliseconds timeout) = 0;
  // Makes a ReadEvent that is waiting (or the next one) return at once as timed out, so that a
  // listener being stopped ends without waiting out its time-out. Safe from any thread. An
  // interface that cannot be woken keeps the default: its reader ends within its time-out.
  virtual void WakeReader() {}
};

// One entry of an enumeration. hidapi on Linux lists several entries per USB interface, all with
// the interface's path (one per collection it finds, which may include nested ones); on Windows
// each top-level collection has a path of its own ("...&mi_01&col04#...").
struct HidInterfaceInfo {
  std::string path;
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  int interfaceNumber = -1;
  std::uint16_t usagePage = 0;  // of this collection
  std::uint16_t usage = 0;
  // The report descriptor of the whole interface behind `path`; empty where it is not known.
  std::vector<std::uint8_t> reportDescriptor;
};

class HidEnumerator {
 public:
  virtual ~HidEnumerator() = default;
  // The HID interfaces present now, in the system's enumeration order. Empty when none.
  virtual std::vector<HidInterfaceInfo> Enumerate() = 0;
};

class HidOpener {
 public:
  virtual ~HidOpener() = default;
  // Opens the interface with this path; null when it cannot be opened.
  virtual std::unique_ptr<HidDevice> Open(const std::string& path) = 0;
};

}  // namespace velmora

/*
 * Picks one collection's reports out of a hidraw node that delivers several. The node's path leads
 * to its descriptor in sysfs, the descriptor gives the wanted report ids, and the read loop drops
 * each report whose first byte is not among them.
 */
#include "core/device/event_collection.h"

#include <algorithm>
#include <array>

#include "core/device/hid_report_descriptor.h"

namespace velmora {

namespace {
constexpr std::size_t kEventCollectionIndex = 3;  // the fourth top-level collection
constexpr std::size_t kLargestReport = 64;        // room for a report of any collection
}  // namespace

std::optional<std::filesystem::path> SysfsReportDescriptorPath(const std::string& devicePath) {
  const std::filesystem::path device(devicePath);
  const std::string node = device.filename().string();
  // "hidraw" has 6 characters, so a size of 6 means the number is missing. "/dev/hidraw3" passes;
  // "/dev/hidraw", "/dev/hidraw3x" and Windows paths do not.
  if (device.parent_path() != "/dev" || !node.starts_with("hidraw") || node.size() == 6 ||
      !std::all_of(node.begin() + 6, node.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return std::filesystem::path("/sys/class/hidraw") / node / "device" / "report_descriptor";
}

std::vector<std::uint8_t> EventReportIds(std::span<const std::uint8_t> descriptor) {
  const auto collections = ParseTopLevelCollections(descriptor);
  if (collections.size() <= kEventCollectionIndex) return {};
  return collections[kEventCollectionIndex].inputReportIds;
}

EventRead ReadCollectionEvent(const RawReportRead& read, std::span<const std::uint8_t> ids, EventReport& report,
                              std::chrono::milliseconds timeout) {
  using Clock = std::chrono::steady_clock;
  // One deadline for the whole call: a skipped report does not start the time-out afresh.
  const auto deadline = Clock::now() + timeout;
  std::array<std::uint8_t, kLargestReport> buffer{};
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // A negative time would mean waiting without limit, so a passed deadline becomes a poll of 0
    // ms.
    const int n = read(buffer, static_cast<int>(std::max<long long>(left, 0)));
    if (n < 0) return {EventRead::Status::Failed, 0};
    if (n == 0) return {EventRead::Status::TimedOut, 0};
    if (ids.empty() || std::ranges::find(ids, buffer[0]) != ids.end()) {
      const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(n), report.size());
      std::copy_n(buffer.begin(), length, report.begin());
      return {EventRead::Status::Report, length};
    }
    // Without this, a steady stream of other collections' reports could hold the caller past the
    // deadline.
    if (Clock::now() >= deadline) return {EventRead::Status::TimedOut, 0};
  }
}

}  // namespace velmora

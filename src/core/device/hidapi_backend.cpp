#include "core/device/hidapi_backend.h"

#include <hidapi.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/device/hid_report_descriptor.h"

namespace velmora {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A bulk input report that does not come within this time counts as a failed read, so that a
// keyboard that stops answering cannot hold the caller for ever.
constexpr int kBulkReadTimeoutMs = 1000;
constexpr std::size_t kLargestReport = 64;  // buffer for one report of any collection

// hidapi 0.13 has no way to ask for the report descriptor on hidraw, so it is read from sysfs.
std::vector<std::uint8_t> SysfsReportDescriptor(const std::string& path) {
  const fs::path device(path);
  if (device.parent_path() != "/dev" || !device.filename().string().starts_with("hidraw")) return {};
  std::ifstream in(fs::path("/sys/class/hidraw") / device.filename() / "device" / "report_descriptor",
                   std::ios::binary);
  if (!in) return {};
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The input report ids of the interface's fourth top-level collection, the one that carries the
// acknowledgements and key events; empty when there is none (then every report is passed on).
std::vector<std::uint8_t> EventReportIds(const std::string& path) {
  const auto collections = ParseTopLevelCollections(SysfsReportDescriptor(path));
  if (collections.size() < 4) return {};
  return collections[3].inputReportIds;
}

class HidapiDevice final : public HidDevice {
 public:
  HidapiDevice(hid_device* device, std::vector<std::uint8_t> eventIds)
      : device_(device), eventIds_(std::move(eventIds)) {}
  ~HidapiDevice() override { hid_close(device_); }
  HidapiDevice(const HidapiDevice&) = delete;
  HidapiDevice& operator=(const HidapiDevice&) = delete;

  bool SendFeatureReport(const FeatureReport& request) override {
    return hid_send_feature_report(device_, request.data(), request.size()) >= 0;
  }

  bool GetFeatureReport(FeatureReport& reply) override {
    return hid_get_feature_report(device_, reply.data(), reply.size()) >= 0;
  }

  bool Write(const BulkReport& report) override { return hid_write(device_, report.data(), report.size()) >= 0; }

  bool Read(BulkReport& report) override {
    // The configuration interface's reports carry no id: hidapi returns the 64 payload bytes.
    report[0] = 0;
    return hid_read_timeout(device_, report.data() + 1, kBulkPayloadSize, kBulkReadTimeoutMs) > 0;
  }

  EventRead ReadEvent(EventReport& report, std::chrono::milliseconds timeout) override {
    const auto deadline = Clock::now() + timeout;
    std::array<std::uint8_t, kLargestReport> buffer{};
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      const int n = hid_read_timeout(device_, buffer.data(), buffer.size(), static_cast<int>(std::max<long long>(left.count(), 0)));
      if (n < 0) return {EventRead::Status::Failed, 0};
      if (n == 0) return {EventRead::Status::TimedOut, 0};
      if (eventIds_.empty() || std::ranges::find(eventIds_, buffer[0]) != eventIds_.end()) {
        const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(n), report.size());
        std::copy_n(buffer.begin(), length, report.begin());
        return {EventRead::Status::Report, length};
      }
      // A report of another collection of the same interface: not ours.
      if (Clock::now() >= deadline) return {EventRead::Status::TimedOut, 0};
    }
  }

 private:
  hid_device* device_;
  std::vector<std::uint8_t> eventIds_;
};

}  // namespace

HidapiBackend::HidapiBackend() { hid_init(); }

HidapiBackend::~HidapiBackend() { hid_exit(); }

std::vector<HidInterfaceInfo> HidapiBackend::Enumerate() {
  std::vector<HidInterfaceInfo> result;
  hid_device_info* list = hid_enumerate(0, 0);
  for (const hid_device_info* d = list; d; d = d->next) {
    HidInterfaceInfo info;
    info.path = d->path ? d->path : "";
    info.vendorId = d->vendor_id;
    info.productId = d->product_id;
    info.interfaceNumber = d->interface_number;
    info.usagePage = d->usage_page;
    info.usage = d->usage;
    result.push_back(std::move(info));
  }
  hid_free_enumeration(list);
  return result;
}

std::unique_ptr<HidDevice> HidapiBackend::Open(const std::string& path) {
  hid_device* device = hid_open_path(path.c_str());
  if (!device) return nullptr;
  return std::make_unique<HidapiDevice>(device, EventReportIds(path));
}

}  // namespace velmora

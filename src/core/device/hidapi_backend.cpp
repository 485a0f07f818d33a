#include "core/device/hidapi_backend.h"

#include <hidapi.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <span>

#include "core/device/discovery.h"
#include "core/device/event_collection.h"
#include "core/device/event_node.h"

namespace velmora {

namespace {

// A bulk input report that does not come within this time counts as a failed read, so that a
// keyboard that stops answering cannot hold the caller for ever.
constexpr int kBulkReadTimeoutMs = 1000;

// Where the event interface cannot be read with a wake pipe, a read waits at most this long, so
// that a listener being stopped still ends soon.
constexpr std::chrono::milliseconds kUnwakeableReadLimit{200};

// hidapi 0.13 cannot ask hidraw for the report descriptor, so it is read from sysfs.
std::vector<std::uint8_t> ReportDescriptorOf(const std::string& path) {
  const auto file = SysfsReportDescriptorPath(path);
  if (!file) return {};
  std::ifstream in(*file, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> EventReportIdsOf(const std::string& path) { return EventReportIds(ReportDescriptorOf(path)); }

class HidapiDevice final : public HidDevice {
 public:
  HidapiDevice(hid_device* device, std::string path, std::vector<std::uint8_t> eventIds)
      : device_(device), path_(std::move(path)), eventIds_(std::move(eventIds)) {}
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

  std::size_t DiscardPendingInput() override {
    // hidraw keeps a bounded queue of input reports; a time-out of 0 never waits.
    constexpr std::size_t kMostQueued = 256;
    std::array<std::uint8_t, kBulkPayloadSize> scratch{};
    std::size_t dropped = 0;
    while (dropped < kMostQueued && hid_read_timeout(device_, scratch.data(), scratch.size(), 0) > 0) ++dropped;
    return dropped;
  }

  EventRead ReadEvent(EventReport& report, std::chrono::milliseconds timeout) override {
    EventNode* node = nullptr;
    {
      std::lock_guard lock(eventMutex_);
      // The node is opened on the first event read, so the configuration interface (which is
      // never read this way) keeps no second descriptor.
      if (!eventNodeTried_) {
        eventNodeTried_ = true;
        if (SysfsReportDescriptorPath(path_)) eventNode_ = EventNode::Open(path_);
      }
      if (wakePending_) {
        wakePending_ = false;
        return {EventRead::Status::TimedOut, 0};
      }
      node = eventNode_.get();
    }
    if (node) {
      const auto read = [node](std::span<std::uint8_t> buffer, int timeoutMs) { return node->Read(buffer, timeoutMs); };
      return ReadCollectionEvent(read, eventIds_, report, timeout);
    }
    const auto read = [this](std::span<std::uint8_t> buffer, int timeoutMs) {
      return hid_read_timeout(device_, buffer.data(), buffer.size(), timeoutMs);
    };
    return ReadCollectionEvent(read, eventIds_, report, std::min(timeout, kUnwakeableReadLimit));
  }

  void WakeReader() override {
    std::lock_guard lock(eventMutex_);
    if (eventNode_) {
      eventNode_->Wake();
    } else {
      wakePending_ = true;
    }
  }

 private:
  hid_device* device_;
  std::string path_;
  std::vector<std::uint8_t> eventIds_;
  std::mutex eventMutex_;
  std::unique_ptr<EventNode> eventNode_;
  bool eventNodeTried_ = false;
  bool wakePending_ = false;
};

}  // namespace

HidapiBackend::HidapiBackend() { hid_init(); }

HidapiBackend::~HidapiBackend() { hid_exit(); }

std::vector<HidInterfaceInfo> HidapiBackend::Enumerate() {
  std::vector<HidInterfaceInfo> result;
  std::map<std::string, std::vector<std::uint8_t>> descriptors;  // read once per interface
  hid_device_info* list = hid_enumerate(0, 0);
  for (const hid_device_info* d = list; d; d = d->next) {
    HidInterfaceInfo info;
    info.path = d->path ? d->path : "";
    info.vendorId = d->vendor_id;
    info.productId = d->product_id;
    info.interfaceNumber = d->interface_number;
    info.usagePage = d->usage_page;
    info.usage = d->usage;
    if (info.vendorId == kKeyboardVendorId && info.productId == kKeyboardProductId) {
      auto known = descriptors.find(info.path);
      if (known == descriptors.end()) known = descriptors.emplace(info.path, ReportDescriptorOf(info.path)).first;
      info.reportDescriptor = known->second;
    }
    result.push_back(std::move(info));
  }
  hid_free_enumeration(list);
  return result;
}

std::unique_ptr<HidDevice> HidapiBackend::Open(const std::string& path) {
  hid_device* device = hid_open_path(path.c_str());
  if (!device) return nullptr;
  return std::make_unique<HidapiDevice>(device, path, EventReportIdsOf(path));
}

}  // namespace velmora

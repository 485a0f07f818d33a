#ifdef _WIN32
#include "core/device/windows_hid_backend.h"

#include <windows.h>
// After windows.h, which they need; the HID headers declare C functions without saying so.
#include <setupapi.h>
extern "C" {
#include <hidsdi.h>
}

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/device/overlapped_file.h"
#include "core/model/utf16.h"

namespace velmora {

namespace {

using namespace std::chrono_literals;

// A bulk report that does not come (or cannot be sent) within this time counts as a failed
// transfer, so that a keyboard that stops answering cannot hold the caller for ever.
constexpr auto kBulkTimeout = 1000ms;

std::wstring WidePath(const std::string& utf8) {
  const std::u16string units = Utf8ToUtf16(utf8);
  return {units.begin(), units.end()};
}

std::string Utf8Path(const wchar_t* wide) { return Utf16ToUtf8(reinterpret_cast<const char16_t*>(wide)); }

HANDLE OpenInterface(const std::wstring& path, DWORD flags) {
  return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, flags, nullptr);
}

// The report lengths the collection declares; 0 where the handle is no HID collection.
struct ReportLengths {
  std::size_t input = 0;
  std::size_t output = 0;
  std::size_t feature = 0;
};

ReportLengths LengthsOf(HANDLE handle) {
  ReportLengths lengths;
  PHIDP_PREPARSED_DATA data = nullptr;
  if (!HidD_GetPreparsedData(handle, &data)) return lengths;
  HIDP_CAPS caps{};
  if (HidP_GetCaps(data, &caps) == HIDP_STATUS_SUCCESS) {
    lengths = {caps.InputReportByteLength, caps.OutputReportByteLength, caps.FeatureReportByteLength};
  }
  HidD_FreePreparsedData(data);
  return lengths;
}

// One opened interface. The system wants buffers of the collection's own report length; for the
// keyboard those are the 9, 65 and 4 bytes of its reports, and a longer declared length only
// adds zero padding.
//
// The feature calls wait on the handle itself. That is sound because nothing else is in flight
// on the configuration interface meanwhile: its exchanges run one at a time, and no transfer is
// left pending there (a bulk transfer that times out is cancelled and waited for).
class WindowsHidDevice final : public HidDevice {
 public:
  explicit WindowsHidDevice(HANDLE handle) : lengths_(LengthsOf(handle)), file_(handle) {}

  bool SendFeatureReport(const FeatureReport& request) override {
    std::vector<std::uint8_t> buffer(std::max(request.size(), lengths_.feature), 0);
    std::copy(request.begin(), request.end(), buffer.begin());
    return HidD_SetFeature(file_.Handle(), buffer.data(), static_cast<ULONG>(buffer.size()));
  }

  bool GetFeatureReport(FeatureReport& reply) override {
    std::vector<std::uint8_t> buffer(std::max(reply.size(), lengths_.feature), 0);
    buffer[0] = reply[0];  // the report id asked for
    if (!HidD_GetFeature(file_.Handle(), buffer.data(), static_cast<ULONG>(buffer.size()))) return false;
    std::copy_n(buffer.begin(), reply.size(), reply.begin());
    return true;
  }

  bool Write(const BulkReport& report) override {
    std::vector<std::uint8_t> buffer(std::max(report.size(), lengths_.output), 0);
    std::copy(report.begin(), report.end(), buffer.begin());
    const auto written = file_.Write(buffer, kBulkTimeout);
    return written.status == OverlappedFile::Status::Done && written.length == buffer.size();
  }

  bool Read(BulkReport& report) override {
    const auto read = file_.Read(std::max(report.size(), lengths_.input), kBulkTimeout, false);
    if (read.status != OverlappedFile::Status::Done || read.length == 0) return false;
    report.fill(0);
    const auto bytes = file_.Data();
    std::copy_n(bytes.begin(), std::min(bytes.size(), report.size()), report.begin());
    return true;
  }

  std::size_t DiscardPendingInput() override {
    // The class driver drops what its queue holds; it does not say how many.
    HidD_FlushQueue(file_.Handle());
    return 0;
  }

  EventRead ReadEvent(EventReport& report, std::chrono::milliseconds timeout) override {
    // A read that outlasts the wait stays pending, and the next call waits for that same read:
    // a report that arrives between two calls is kept, not lost with a cancelled read.
    const auto read = file_.Read(std::max(report.size(), lengths_.input), timeout, true);
    if (read.status == OverlappedFile::Status::Failed) return {EventRead::Status::Failed, 0};
    if (read.status == OverlappedFile::Status::TimedOut || read.length == 0) return {EventRead::Status::TimedOut, 0};
    const auto bytes = file_.Data();
    const std::size_t length = std::min(bytes.size(), report.size());
    std::copy_n(bytes.begin(), length, report.begin());
    return {EventRead::Status::Report, length};
  }

  void WakeReader() override { file_.Wake(); }

 private:
  ReportLengths lengths_;
  OverlappedFile file_;
};

// The present interfaces of the HID class, each with the identity its probe open reported.
class InterfaceList {
 public:
  InterfaceList() {
    HidD_GetHidGuid(&hidClass_);
    set_ = SetupDiGetClassDevsW(&hidClass_, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
  }
  ~InterfaceList() {
    if (set_ != INVALID_HANDLE_VALUE) SetupDiDestroyDeviceInfoList(set_);
  }
  InterfaceList(const InterfaceList&) = delete;
  InterfaceList& operator=(const InterfaceList&) = delete;

  std::vector<HidInterfaceInfo> Probe() {
    std::vector<HidInterfaceInfo> found;
    if (set_ == INVALID_HANDLE_VALUE) return found;
    for (DWORD index = 0;; ++index) {
      SP_DEVICE_INTERFACE_DATA entry{};
      entry.cbSize = sizeof entry;
      if (!SetupDiEnumDeviceInterfaces(set_, nullptr, &hidClass_, index, &entry)) break;
      const std::wstring path = PathOf(entry);
      if (path.empty()) continue;  // this interface only is skipped
      if (auto info = Identify(path)) found.push_back(std::move(*info));
    }
    return found;
  }

 private:
  std::wstring PathOf(SP_DEVICE_INTERFACE_DATA& entry) {
    DWORD required = 0;
    SetupDiGetDeviceInterfaceDetailW(set_, &entry, nullptr, 0, &required, nullptr);
    if (required < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) return {};
    // DWORD units keep the record aligned.
    std::vector<DWORD> storage((required + sizeof(DWORD) - 1) / sizeof(DWORD));
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(storage.data());
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);  // the fixed part of the record
    if (!SetupDiGetDeviceInterfaceDetailW(set_, &entry, detail, required, nullptr, nullptr)) return {};
    return detail->DevicePath;
  }

  // The probe opens the interface as the configuration interface is opened; an interface that
  // cannot be opened so yields no identity, and the keyboard's could not be used anyway.
  static std::optional<HidInterfaceInfo> Identify(const std::wstring& path) {
    const HANDLE probe = OpenInterface(path, 0);
    if (probe == INVALID_HANDLE_VALUE) return std::nullopt;
    HIDD_ATTRIBUTES attributes{};
    attributes.Size = sizeof attributes;
    const bool known = HidD_GetAttributes(probe, &attributes);
    CloseHandle(probe);
    if (!known) return std::nullopt;
    HidInterfaceInfo info;
    info.path = Utf8Path(path.c_str());
    info.vendorId = attributes.VendorID;
    info.productId = attributes.ProductID;
    return info;
  }

  GUID hidClass_{};
  HDEVINFO set_ = INVALID_HANDLE_VALUE;
};

}  // namespace

std::vector<HidInterfaceInfo> WindowsHidBackend::Enumerate() { return InterfaceList().Probe(); }

std::unique_ptr<HidDevice> WindowsHidBackend::Open(const std::string& path) {
  const HANDLE handle = OpenInterface(WidePath(path), FILE_FLAG_OVERLAPPED);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  return MakeWindowsHidDevice(handle);
}

std::unique_ptr<HidDevice> MakeWindowsHidDevice(void* handle) {
  return std::make_unique<WindowsHidDevice>(static_cast<HANDLE>(handle));
}

}  // namespace velmora
#endif

#pragma once
// The real HID transport: hidapi (on Linux its hidraw backend). Enumerates every present HID
// interface and opens one by path. Only this file's implementation sees hidapi.
#include <memory>
#include <string>
#include <vector>

#include "core/device/hid_device.h"

namespace velmora {

class HidapiBackend final : public HidEnumerator, public HidOpener {
 public:
  HidapiBackend();   // initialises hidapi
  ~HidapiBackend() override;  // releases hidapi's own data; close every device opened first
  HidapiBackend(const HidapiBackend&) = delete;
  HidapiBackend& operator=(const HidapiBackend&) = delete;

  std::vector<HidInterfaceInfo> Enumerate() override;
  // Opens the interface. On the event interface (one whose report descriptor has a fourth
  // top-level collection) only the reports of that collection are passed on by ReadEvent, as on
  // Windows where that collection is opened on its own.
  std::unique_ptr<HidDevice> Open(const std::string& path) override;
};

}  // namespace velmora

#pragma once
// Windows: the keyboard through the system's HID class driver. Enumerates the present HID
// interfaces with SetupAPI and reads each one's vendor and product id from a probe open; opens an
// interface by its device path. Discovery itself (FindDeviceInterface) stays the pure function
// over this enumeration: the keyboard's interfaces are told apart by "mi_03" and "ol04" in their
// paths.
#ifdef _WIN32
#include <memory>
#include <string>
#include <vector>

#include "core/device/hid_device.h"

namespace velmora {

class WindowsHidBackend final : public HidEnumerator, public HidOpener {
 public:
  // Every present HID interface the probe could open, with the vendor and product id the
  // system reports for it. The path is the device interface path (UTF-8).
  std::vector<HidInterfaceInfo> Enumerate() override;
  // Opens the interface for reading and writing, shared, with overlapped I/O so that every
  // transfer is bounded in time and the event reader can be woken.
  std::unique_ptr<HidDevice> Open(const std::string& path) override;
};

// The HidDevice of an opened interface handle (a HANDLE opened with FILE_FLAG_OVERLAPPED, owned
// from now on). Exposed so that the transfers can be tested on a handle that is not a keyboard.
std::unique_ptr<HidDevice> MakeWindowsHidDevice(void* handle);

}  // namespace velmora
#endif

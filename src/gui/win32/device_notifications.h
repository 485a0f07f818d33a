#pragma once
// Arrival and removal of HID interfaces through the window's WM_DEVICECHANGE: the window is
// registered for the HID device interface class, and hands its device messages to Deliver. The
// handlers run on the UI thread.
#include "gui/win32/windows_api.h"

#include "core/device/device_watcher.h"

namespace velmora::win32 {

class DeviceNotifications final : public DeviceWatcher {
 public:
  explicit DeviceNotifications(HWND window) : window_(window) {}
  ~DeviceNotifications() override { Stop(); }

  bool Start(Handlers handlers) override;
  void Stop() override;
  // WM_DEVICECHANGE's parameters.
  void Deliver(WPARAM event, LPARAM data);

 private:
  HWND window_;
  HDEVNOTIFY registration_ = nullptr;
  Handlers handlers_;
};

}  // namespace velmora::win32

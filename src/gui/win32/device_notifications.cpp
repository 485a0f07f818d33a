/*
 * Registers the window for HID interface events and turns the messages it forwards into handler
 * calls. Start must succeed before Deliver passes anything on; after Stop, messages that still
 * come in are dropped.
 */
#include "gui/win32/device_notifications.h"

#include <dbt.h>

namespace velmora::win32 {

namespace {

// The HID device interface class.
constexpr GUID kHidInterfaceClass = {0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};

}  // namespace

bool DeviceNotifications::Start(Handlers handlers) {
  Stop();
  // Set after Stop, which clears handlers_.
  handlers_ = std::move(handlers);
  DEV_BROADCAST_DEVICEINTERFACE_W filter{};
  filter.dbcc_size = sizeof(filter);
  filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
  filter.dbcc_classguid = kHidInterfaceClass;
  registration_ = RegisterDeviceNotificationW(window_, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
  return registration_ != nullptr;
}

void DeviceNotifications::Stop() {
  if (registration_) UnregisterDeviceNotification(registration_);
  registration_ = nullptr;
  handlers_ = {};
}

void DeviceNotifications::Deliver(WPARAM event, LPARAM data) {
  const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(data);
  // Some events, such as DBT_DEVNODES_CHANGED, carry no data, so the header can be null; its type
  // must be checked before the event counts as an interface's.
  if (!registration_ || !header || header->dbch_devicetype != DBT_DEVTYP_DEVICEINTERFACE) return;
  if (event == DBT_DEVICEARRIVAL && handlers_.arrival) handlers_.arrival();
  if (event == DBT_DEVICEREMOVECOMPLETE && handlers_.removal) handlers_.removal();
}

}  // namespace velmora::win32

/*
 * Start opens a udev monitor and ties its socket to a notifier; each activation runs ReadEvent,
 * which classifies one event and calls the matching handler. Stop undoes all of this and also
 * serves as the clean-up for a failed or repeated Start.
 */
#include "gui/qt/app/udev_device_watcher.h"

#include <libudev.h>

#include <QSocketNotifier>

namespace velmora::gui {
namespace {
// The udev getters return null for a missing value, from which a string_view must not be built.
std::string_view Text(const char* value) { return value ? std::string_view(value) : std::string_view(); }
}  // namespace

UdevDeviceWatcher::UdevDeviceWatcher(QObject* parent) : QObject(parent) {}

UdevDeviceWatcher::~UdevDeviceWatcher() { Stop(); }

bool UdevDeviceWatcher::Start(Handlers handlers) {
  Stop();
  udev_ = udev_new();
  if (!udev_) return false;
  monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
  // The filter has to be in place before receiving is enabled.
  if (!monitor_ || udev_monitor_filter_add_match_subsystem_devtype(monitor_, "usb", "usb_device") < 0 ||
      udev_monitor_enable_receiving(monitor_) < 0) {
    Stop();
    return false;
  }
  handlers_ = std::move(handlers);
  notifier_ = std::make_unique<QSocketNotifier>(udev_monitor_get_fd(monitor_), QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &UdevDeviceWatcher::ReadEvent);
  return true;
}

void UdevDeviceWatcher::Stop() {
  // The notifier goes first because it watches the monitor's descriptor, which closes with the
  // monitor.
  notifier_.reset();
  if (monitor_) udev_monitor_unref(monitor_);
  monitor_ = nullptr;
  if (udev_) udev_unref(udev_);
  udev_ = nullptr;
  handlers_ = {};
}

void UdevDeviceWatcher::ReadEvent() {
  if (!monitor_) return;
  udev_device* device = udev_monitor_receive_device(monitor_);
  if (!device) return;
  const UsbChange change = ClassifyUsbEvent({Text(udev_device_get_action(device)),
                                             Text(udev_device_get_subsystem(device)),
                                             Text(udev_device_get_devtype(device)),
                                             Text(udev_device_get_property_value(device, "PRODUCT"))});
  // The views passed above point into the device's own memory, so it is released only after the
  // classification.
  udev_device_unref(device);
  if (change == UsbChange::Arrival && handlers_.arrival) handlers_.arrival();
  if (change == UsbChange::Removal && handlers_.removal) handlers_.removal();
}

}  // namespace velmora::gui

#include "gui/app/udev_monitor.h"

#include <libudev.h>

#include <QSocketNotifier>

namespace velmora::gui {
namespace {
std::string_view Text(const char* value) { return value ? std::string_view(value) : std::string_view(); }
}  // namespace

UdevMonitor::UdevMonitor(QObject* parent) : QObject(parent) {}

UdevMonitor::~UdevMonitor() { Stop(); }

bool UdevMonitor::Start(std::function<void(UsbChange)> onChange) {
  Stop();
  udev_ = udev_new();
  if (!udev_) return false;
  monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
  if (!monitor_ || udev_monitor_filter_add_match_subsystem_devtype(monitor_, "usb", "usb_device") < 0 ||
      udev_monitor_enable_receiving(monitor_) < 0) {
    Stop();
    return false;
  }
  onChange_ = std::move(onChange);
  notifier_ = std::make_unique<QSocketNotifier>(udev_monitor_get_fd(monitor_), QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &UdevMonitor::ReadEvent);
  return true;
}

void UdevMonitor::Stop() {
  notifier_.reset();
  if (monitor_) udev_monitor_unref(monitor_);
  monitor_ = nullptr;
  if (udev_) udev_unref(udev_);
  udev_ = nullptr;
  onChange_ = nullptr;
}

void UdevMonitor::ReadEvent() {
  if (!monitor_) return;
  udev_device* device = udev_monitor_receive_device(monitor_);
  if (!device) return;
  const UsbEvent event{Text(udev_device_get_action(device)), Text(udev_device_get_subsystem(device)),
                       Text(udev_device_get_devtype(device)),
                       Text(udev_device_get_property_value(device, "PRODUCT"))};
  const UsbChange change = ClassifyUsbEvent(event);
  udev_device_unref(device);
  if (change != UsbChange::None && onChange_) onChange_(change);
}

}  // namespace velmora::gui

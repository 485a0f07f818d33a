#pragma once
// Device arrival and removal from the system's device manager (udev): USB devices plugged in and
// pulled out, read on the UI thread whenever the monitor's socket has an event waiting. The
// handlers run on the UI thread.
#include <memory>

#include <QObject>

#include "core/device/device_watcher.h"
#include "gui/qt/app/usb_event.h"

class QSocketNotifier;
struct udev;
struct udev_monitor;

namespace velmora::gui {

class UdevDeviceWatcher final : public QObject, public DeviceWatcher {
  Q_OBJECT
 public:
  explicit UdevDeviceWatcher(QObject* parent = nullptr);
  ~UdevDeviceWatcher() override;

  // False when the system offers no device notifications.
  bool Start(Handlers handlers) override;
  void Stop() override;

 private:
  void ReadEvent();

  struct udev* udev_ = nullptr;
  struct udev_monitor* monitor_ = nullptr;
  std::unique_ptr<QSocketNotifier> notifier_;
  Handlers handlers_;
};

}  // namespace velmora::gui

#pragma once
// USB hot-plug notifications from the system's device manager (udev), read on the UI thread
// whenever its socket has an event waiting.
#include <functional>
#include <memory>

#include <QObject>

#include "gui/app/usb_event.h"

class QSocketNotifier;
struct udev;
struct udev_monitor;

namespace velmora::gui {

class UdevMonitor : public QObject {
  Q_OBJECT
 public:
  explicit UdevMonitor(QObject* parent = nullptr);
  ~UdevMonitor() override;

  // Starts listening; false when the system offers no device notifications.
  bool Start(std::function<void(UsbChange)> onChange);
  void Stop();
  bool running() const { return monitor_ != nullptr; }

 private:
  void ReadEvent();

  struct udev* udev_ = nullptr;
  struct udev_monitor* monitor_ = nullptr;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::function<void(UsbChange)> onChange_;
};

}  // namespace velmora::gui

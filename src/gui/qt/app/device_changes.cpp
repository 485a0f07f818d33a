// Device arrival and removal. Each runs after its pause as a queued step, so the window keeps
// painting while the keyboard settles or the listener ends, and the steps keep the order of the
// events.
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTimer>

#include "core/device/link_commands.h"
#include "gui/qt/app/app_shell.h"
#include "gui/qt/ui/main_window.h"
#include "screens/program/device_steps.h"

namespace velmora::gui {

Q_LOGGING_CATEGORY(lcDeviceChanges, "velmora.device.changes", QtInfoMsg)

void AppShell::OnDeviceArrival() {
  // Every arrival waits, also when both interfaces are open and nothing else happens.
  changes_.Add(kArrivalPause, [this] { ReconnectAfterArrival(); });
}

void AppShell::OnDeviceRemoval() {
  // Any USB device that may be the keyboard: the listener is stopped, and the interfaces are
  // closed once it has ended. The next arrival connects again.
  changes_.Add(std::chrono::milliseconds(0), [this] { link_->StopListener(); });
  changes_.Add(kRemovalClosePause, [this] { HandleRemoval(*link_); });
  changes_.Add(kRemovalTracePause, [] { qCDebug(lcDeviceChanges, "DBT_DEVICEREMOVECOMPLETE"); });
}

void AppShell::ReconnectAfterArrival() {
  // The arrival read never overlaps the start-up reader.
  WaitForStartupReader();
  if (shutDown_) return;
  const screens::ArrivalSteps steps = screens::ReconnectAfterArrival(ctx_, *sink_);
  if (steps.moveSliders) window_->MoveSlidersToImage();
  // Only a reopened event interface finishes the read: keymap.bin, repaint, version check.
  if (steps.readSteps) window_->OnDeviceSynced(static_cast<int>(SyncedSource::KeyboardRead));
}

void AppShell::WaitForStartupReader() {
  if (!link_->ReadAllWorkerRunning()) return;
  // The reader hands its read to this thread before it ends, so wait with the events flowing.
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (!link_->ReadAllWorkerRunning() || shutDown_) loop.quit();
  });
  poll.start(10);
  loop.exec();
}

}  // namespace velmora::gui

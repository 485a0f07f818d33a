// The main window's commands: the screens' MainWindowCommands carry them out; the window lends
// them its sliders, repaint, close and busy pointer, and the screen opens the key assignment
// dialog, the macro and profile managers through the window's seams.
#include <QApplication>
#include <QCursor>
#include <QThread>

#include "core/device/update_program.h"
#include "gui/qt/app/app_context.h"
#include "gui/qt/ui/main_window.h"

namespace velmora::gui {

// ---- MainWindowFrontEnd

void MainWindow::CloseWindow() { accept(); }
void MainWindow::HideWindow() { hide(); }
void MainWindow::ShowBusy(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}
void MainWindow::VersionCheckDue() { emit versionCheckDue(); }

// ---- the other windows

screens::MainWindowDialogs MainWindow::Dialogs() {
  // Each one unset stays unset: the screen then does nothing for it.
  screens::MainWindowDialogs dialogs;
  dialogs.keyAssignment = keyAssignmentDialog_;
  dialogs.macroManager = macroManagerDialog_;
  if (profileManagerDialog_) {
    dialogs.profileManager = [this] {
      profileManagerDialog_(frameGeometry());
      QThread::msleep(50);
    };
  }
  return dialogs;
}

void MainWindow::OnDeviceSynced(int lParam) {
  screen_.commands().DeviceSynced(lParam == 0 ? SyncedSource::KeyboardRead : SyncedSource::HostReplaced);
}

void MainWindow::OnDeviceKeyEvent(int code) { screen_.commands().DeviceKeyEvent(code); }

}  // namespace velmora::gui

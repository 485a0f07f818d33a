// The main window's commands: the screens' MainWindowCommands carry them out; the window lends
// them its sliders, repaint, close and busy pointer; the window opens the other dialogs for its input.
#include <QApplication>
#include <QCursor>
#include <QThread>

#include "core/device/update_program.h"
#include "gui/qt/app/app_context.h"
#include "gui/qt/ui/main_window.h"
#include "screens/main_window/help_window.h"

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

// ---- commands

std::optional<AssignmentRequest> MainWindow::RunKeyAssignment() {
  if (!keyAssignmentDialog_) return std::nullopt;
  return keyAssignmentDialog_();
}

std::unique_ptr<MacroLibraryEdit> MainWindow::RunMacroManager() {
  return macroManagerDialog_ ? macroManagerDialog_() : nullptr;
}

bool MainWindow::RunProfileManager() {
  if (!profileManagerDialog_) return false;
  profileManagerDialog_(frameGeometry());
  QThread::msleep(50);
  return true;
}

void MainWindow::HelpRow(int row) {
  if (!ctx_.launcher) return;
  if (row == 0) {
    ctx_.launcher->OpenUrl(screens::HomePageAddress());
  } else if (row == 1) {
    // The same program, started the same way, as the firmware offer's.
    StartUpdateProgram(*ctx_.launcher, ctx_.assetsFolder);
  }
}

void MainWindow::OnDeviceSynced(int lParam) {
  commands_.DeviceSynced(lParam == 0 ? SyncedSource::KeyboardRead : SyncedSource::HostReplaced);
}

void MainWindow::OnDeviceKeyEvent(int code) { commands_.DeviceKeyEvent(code); }

}  // namespace velmora::gui

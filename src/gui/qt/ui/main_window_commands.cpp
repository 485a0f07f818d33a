// The main window's commands: the screens' MainWindowCommands carry them out; the window lends
// them its sliders, repaint, close and busy pointer, and opens the macro and profile managers.
#include <QApplication>
#include <QCursor>
#include <QThread>

#include "core/device/update_program.h"
#include "gui/qt/app/app_context.h"
#include "gui/qt/ui/main_window.h"
#include "gui/qt/ui/main_window_help.h"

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

void MainWindow::MacroManagerCommand() {
  if (!macroManagerDialog_) return;
  OnDataFilesChanged();  // the dialog starts from the library as it was last saved
  // The edited library becomes the program's only once it is on disk: an edit that could not be
  // written must not reach keymap.bin later with some key assignment.
  const std::unique_ptr<MacroLibraryEdit> edit = macroManagerDialog_();
  if (edit) commands_.CommitMacroEdit(*edit);
}

void MainWindow::ProfileManagerCommand() {
  if (!profileManagerDialog_) return;
  profileManagerDialog_(frameGeometry());
  QThread::msleep(50);
  OnDeviceSynced(static_cast<int>(SyncedSource::HostReplaced));
}

void MainWindow::HelpRowCommand(int row) {
  if (!ctx_.launcher) return;
  if (row == 0) {
    ctx_.launcher->OpenUrl(HomePageAddress().toStdString());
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

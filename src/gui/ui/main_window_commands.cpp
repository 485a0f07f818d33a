// The main window's commands: the screens' MainWindowCommands carry them out; the window lends
// them its sliders, repaint, close and busy pointer, and opens the macro and profile managers.
#include <QApplication>
#include <QCursor>
#include <QThread>

#include "core/device/update_program.h"
#include "gui/app/app_context.h"
#include "gui/ui/main_window.h"
#include "gui/ui/main_window_help.h"

namespace velmora::gui {

// ---- MainWindowFrontEnd

void CQuorvelDlg::CloseWindow() { accept(); }
void CQuorvelDlg::HideWindow() { hide(); }
void CQuorvelDlg::ShowBusy(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}
void CQuorvelDlg::VersionCheckDue() { emit versionCheckDue(); }

// ---- commands

void CQuorvelDlg::MacroManagerCommand() {
  if (!m_macroManagerDialog) return;
  OnDataFilesChanged();  // the dialog starts from the library as it was last saved
  // The edited library becomes the program's only once it is on disk: an edit that could not be
  // written must not reach keymap.bin later with some key assignment.
  const std::unique_ptr<MacroLibraryEdit> edit = m_macroManagerDialog();
  if (edit) m_commands.CommitMacroEdit(*edit);
}

void CQuorvelDlg::ProfileManagerCommand() {
  if (!m_profileManagerDialog) return;
  m_profileManagerDialog(frameGeometry());
  QThread::msleep(50);
  OnDeviceSynced(static_cast<int>(SyncedSource::HostReplaced));
}

void CQuorvelDlg::HelpRowCommand(int row) {
  if (!m_ctx.launcher) return;
  if (row == 0) {
    m_ctx.launcher->OpenUrl(HomePageAddress().toStdString());
  } else if (row == 1) {
    // The same program, started the same way, as the firmware offer's.
    StartUpdateProgram(*m_ctx.launcher, m_ctx.assetsFolder);
  }
}

void CQuorvelDlg::OnDeviceSynced(int lParam) {
  m_commands.DeviceSynced(lParam == 0 ? SyncedSource::KeyboardRead : SyncedSource::HostReplaced);
}

void CQuorvelDlg::OnDeviceKeyEvent(int code) { m_commands.DeviceKeyEvent(code); }

}  // namespace velmora::gui

// The main window's commands: save (apply), cancel, restore factory settings, close, the macro
// and profile managers, the help window's rows, and the handlers of the keyboard's events.
#include <QApplication>
#include <QCursor>
#include <QThread>

#include "core/device/link_commands.h"
#include "core/keymap/host_actions.h"
#include "core/macro/macro_slots.h"
#include "core/model/data_files.h"
#include "gui/app/app_context.h"
#include "gui/ui/main_window.h"
#include "gui/ui/main_window_help.h"

namespace velmora::gui {

namespace {

// Shows the wait cursor for as long as it lives.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

void CQuorvelDlg::HideIntoNotificationArea() {
  if (m_ctx.hideMainWindow) {
    m_ctx.hideMainWindow();
  } else {
    hide();
  }
}

void CQuorvelDlg::ApplyCommand() {
  bool applied = false;
  {
    WaitCursor wait;
    if (m_ctx.link) applied = ApplyConfiguration(*m_ctx.link, m_ctx.config, m_ctx.programFolder).Applied();
  }
  // The synced copies were left as they were, so the next save sends the same changes again.
  if (!applied) {
    m_prompts.tell(QStringLiteral("保存"), QStringLiteral("键盘没有应答，设置未能保存到键盘。"));
  }
}

void CQuorvelDlg::CancelCommand() {
  HideIntoNotificationArea();
  Configuration& config = m_ctx.config;
  config.RestoreSyncedCopies();
  RecomputeChangedFlags(config);
  SaveKeymap(m_ctx.programFolder, config.image, config.table);
  // The sliders store their positions at every repaint; they follow the restored values so that
  // the next repaint does not bring the cancelled ones back.
  MoveSlidersToImage();
}

void CQuorvelDlg::FactoryResetCommand() {
  if (!m_prompts.askOkCancel(QStringLiteral("出厂设置"), QStringLiteral("确认恢复至出厂设置吗？"))) return;
  bool answered = false;
  {
    WaitCursor wait;
    m_state.lightingFolded = m_state.gameModeFolded = m_state.responseFolded = m_state.reportFolded = true;
    if (m_ctx.link) {
      answered = RestoreFactoryConfiguration(*m_ctx.link, m_ctx.config, m_ctx.programFolder).keyboardAnswered;
    }
    MoveSlidersToImage();
  }
  if (!answered) {
    m_prompts.tell(QStringLiteral("出厂设置"), QStringLiteral("键盘没有应答，未能恢复出厂设置。"));
  }
}

void CQuorvelDlg::CloseCommand() {
  // Assignments that were never saved to the keyboard are dropped from the file.
  SaveKeymap(m_ctx.programFolder, m_ctx.config.syncedImage, m_ctx.config.syncedTable);
  accept();
}

void CQuorvelDlg::MacroManagerCommand() {
  if (!m_macroManagerDialog || !m_macroManagerDialog()) return;
  CommitMacroLibrary(m_ctx.macros, m_ctx.config, m_ctx.programFolder);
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
    m_ctx.launcher->StartDetached(m_ctx.programFolder / kUpdateProgramName);
  }
}

void CQuorvelDlg::OnDeviceSynced(int lParam) {
  const auto source = lParam == 0 ? SyncedSource::KeyboardRead : SyncedSource::HostReplaced;
  MoveSlidersToImage();
  if (m_ctx.link) HandleDeviceSynced(*m_ctx.link, m_ctx.config, m_ctx.programFolder, source);
  MoveSlidersToImage();
  RepaintAll();
  if (source == SyncedSource::KeyboardRead) emit versionCheckDue();
}

void CQuorvelDlg::OnDeviceKeyEvent(int code) {
  if (!m_ctx.launcher) return;
  RunHostAction(m_ctx.config.table, static_cast<std::uint8_t>(code & 0xFF), *m_ctx.launcher);
}

}  // namespace velmora::gui

// The main window's commands: save (apply), cancel, restore factory settings, close, the macro
// and profile managers, the help window's rows, and the handlers of the keyboard's events.
#include <QApplication>
#include <QCursor>
#include <QThread>

#include "core/device/link_commands.h"
#include "core/device/update_program.h"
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

bool CQuorvelDlg::KeyboardAttached() const { return m_ctx.link && m_ctx.link->HasFeature(); }

void CQuorvelDlg::AwaitStartupRead() {
  if (m_ctx.awaitStartupRead) m_ctx.awaitStartupRead();
}

void CQuorvelDlg::ApplyCommand() {
  AwaitStartupRead();
  if (!KeyboardAttached()) {
    // Nothing was sent; the edits stay in the window and in keymap.bin for the next save.
    m_prompts.tell(QStringLiteral("保存"),
                   QStringLiteral("系统没有检测到游戏键盘！设置未能保存到键盘，请连接键盘后再点击“保存”。"));
    return;
  }
  bool applied = false;
  {
    WaitCursor wait;
    applied = ApplyConfiguration(*m_ctx.link, m_ctx.config, m_ctx.programFolder).Applied();
  }
  // The synced copies claim only what the keyboard acknowledged, so the next save sends the rest.
  if (!applied) {
    m_prompts.tell(QStringLiteral("保存"), QStringLiteral("键盘没有应答，设置未能保存到键盘。"));
  }
}

void CQuorvelDlg::CancelCommand() {
  AwaitStartupRead();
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
  if (!KeyboardAttached()) {
    m_prompts.tell(QStringLiteral("出厂设置"), QStringLiteral("系统没有检测到游戏键盘！请连接键盘后再恢复出厂设置。"));
    return;
  }
  // OK by accident would wipe the keyboard's configuration: Cancel is the default answer.
  if (!AskDestructive(m_prompts, QStringLiteral("出厂设置"), QStringLiteral("确认恢复至出厂设置吗？"))) return;
  AwaitStartupRead();
  FactoryResetResult result = FactoryResetResult::NotTaken;
  {
    WaitCursor wait;
    m_state.lightingFolded = m_state.gameModeFolded = m_state.responseFolded = m_state.reportFolded = true;
    result = RestoreFactoryConfiguration(*m_ctx.link, m_ctx.config, m_ctx.programFolder).result;
    MoveSlidersToImage();
  }
  if (result == FactoryResetResult::NotTaken) {
    m_prompts.tell(QStringLiteral("出厂设置"), QStringLiteral("键盘没有应答，未能恢复出厂设置。"));
  } else if (result == FactoryResetResult::NotReadBack) {
    m_prompts.tell(QStringLiteral("出厂设置"),
                   QStringLiteral("键盘已恢复出厂设置，但未能读回键盘的设置。请重新插入键盘。"));
  }
}

void CQuorvelDlg::CloseCommand() {
  // Assignments that were never saved to the keyboard are dropped from the file.
  SaveKeymap(m_ctx.programFolder, m_ctx.config.syncedImage, m_ctx.config.syncedTable);
  accept();
}

void CQuorvelDlg::MacroManagerCommand() {
  if (!m_macroManagerDialog || !m_macroManagerDialog()) return;
  if (!CommitMacroLibrary(m_ctx.macros, m_ctx.config, m_ctx.programFolder)) {
    m_prompts.tell(QStringLiteral("宏管理"),
                   QStringLiteral("宏指令未能写入 keymap.bin 或 MacroDefine.bin。\n请检查数据文件夹是否可写，然后再次打开宏管理器并点击“确定”。"));
  }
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
  const auto source = lParam == 0 ? SyncedSource::KeyboardRead : SyncedSource::HostReplaced;
  MoveSlidersToImage();
  // A configuration replaced on the host needs no keyboard: its flags and keymap.bin are
  // brought up to date also while no keyboard is connected.
  if (source == SyncedSource::HostReplaced) {
    HandleHostReplaced(m_ctx.config, m_ctx.programFolder);
  } else if (m_ctx.link) {
    HandleDeviceSynced(*m_ctx.link, m_ctx.config, m_ctx.programFolder, source);
  }
  MoveSlidersToImage();
  RepaintAll();
  if (source == SyncedSource::KeyboardRead) emit versionCheckDue();
}

void CQuorvelDlg::OnDeviceKeyEvent(int code) {
  if (!m_ctx.launcher) return;
  RunHostAction(m_ctx.config.table, static_cast<std::uint8_t>(code & 0xFF), *m_ctx.launcher);
}

}  // namespace velmora::gui

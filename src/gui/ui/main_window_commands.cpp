// The main window's commands: save (apply), cancel, restore factory settings, close, the macro
// and profile managers, the help window's rows, and the handlers of the keyboard's events.
#include <QApplication>
#include <QCursor>
#include <QThread>

#include "core/device/link_commands.h"
#include "core/device/update_program.h"
#include "core/keymap/host_actions.h"
#include "core/keymap/saved_assignments.h"
#include "core/macro/macro_slots.h"
#include "core/model/data_files.h"
#include "core/model/data_folder.h"
#include "gui/app/app_context.h"
#include "gui/app/desktop_identity.h"
#include "gui/ui/main_window.h"
#include "gui/ui/main_window_help.h"
#include "gui/ui/save_messages.h"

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

QString ProgramCaption() { return QString::fromUtf8(kDesktopEntryName); }

}  // namespace

std::optional<FolderLock> CQuorvelDlg::TakeDataFolder(const QString& caption, const QString& notDone,
                                                      const QString& again) {
  FolderLock lock = TakeDataFolderForWriting(m_ctx.programFolder);
  if (lock.status() != FolderLock::Status::InUse) return lock;
  TellFailure(caption, FolderInUseText(lock.problem(), notDone, again));
  return std::nullopt;
}

void CQuorvelDlg::TellFailure(const QString& caption, const QString& text) {
  qWarning("%s", qPrintable(text));  // also for whoever started the program from a terminal
  m_prompts.tell(caption, text);
}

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
  const QString caption = QStringLiteral("保存");
  if (!KeyboardAttached()) {
    // Nothing was sent; the edits stay in the window and in keymap.bin for the next save.
    m_prompts.tell(caption, QStringLiteral("系统没有检测到游戏键盘！设置未能保存到键盘，请连接键盘后再点击“保存”。"));
    return;
  }
  // The folder is held from before the keyboard is written until keymap.bin follows it.
  const auto folder = TakeDataFolder(caption, QStringLiteral("设置没有发送到键盘，也没有写入任何文件。"));
  if (!folder) return;
  TakeOutsideChanges();
  ApplyOutcome outcome;
  {
    WaitCursor wait;
    outcome = ApplyConfiguration(*m_ctx.link, m_ctx.config, m_ctx.programFolder);
  }
  if (outcome.keymapSaved) RememberFiles();
  // The synced copies claim only what the keyboard acknowledged, so the next save sends the rest.
  if (!outcome.Applied()) {
    m_prompts.tell(caption, QStringLiteral("键盘没有应答，设置未能保存到键盘。"));
  } else if (!outcome.keymapSaved) {
    // Nothing differs from the keyboard now, so the next save only writes keymap.bin.
    TellFailure(caption, NotWrittenText(QStringLiteral("设置已保存到键盘，但未能写入 keymap.bin："),
                                        outcome.saveProblem, QStringLiteral("再点击“保存”")));
  }
}

void CQuorvelDlg::CancelCommand() {
  AwaitStartupRead();
  Configuration& config = m_ctx.config;
  if (!m_ctx.configurationRead) {
    // Nothing was ever written from this image, so there is nothing to take back on disk: the
    // edits go, and no keymap.bin is made from an image nobody read.
    config.RestoreSyncedCopies();
    MarkKeysToSend(config);
    MoveSlidersToImage();
    HideIntoNotificationArea();
    return;
  }
  const QString caption = QStringLiteral("取消");
  const auto folder = TakeDataFolder(caption, QStringLiteral("没有取消任何修改，也没有写入任何文件。"));
  if (!folder) return;
  // What another program saved meanwhile is not the window's to take back: the window shows it
  // instead of its own edits, and the files stay as that program left them.
  if (FilesChangedOutside() && TakeFiles()) {
    MoveSlidersToImage();
    HideIntoNotificationArea();
    return;
  }
  config.RestoreSyncedCopies();
  MarkKeysToSend(config);
  std::string problem;
  const bool saved = SaveKeymap(m_ctx.programFolder, config.image, config.table, &problem);
  // The sliders store their positions at every repaint; they follow the restored values so that
  // the next repaint does not bring the cancelled ones back.
  MoveSlidersToImage();
  if (saved) RememberFiles();
  if (!saved) {
    TellFailure(caption, NotWrittenText(QStringLiteral("窗口已恢复为键盘上的设置，但未能写入 keymap.bin，"
                                                          "它仍保存着没有发送到键盘的修改："),
                                           problem, QStringLiteral("再点击“取消”")));
    return;
  }
  HideIntoNotificationArea();
}

void CQuorvelDlg::FactoryResetCommand() {
  const QString caption = QStringLiteral("出厂设置");
  if (!KeyboardAttached()) {
    m_prompts.tell(caption, QStringLiteral("系统没有检测到游戏键盘！请连接键盘后再恢复出厂设置。"));
    return;
  }
  // OK by accident would wipe the keyboard's configuration: Cancel is the default answer.
  if (!AskDestructive(m_prompts, caption, QStringLiteral("确认恢复至出厂设置吗？"))) return;
  AwaitStartupRead();
  const auto folder = TakeDataFolder(caption, QStringLiteral("键盘没有恢复出厂设置，也没有写入任何文件。"));
  if (!folder) return;
  TakeOutsideChanges();
  FactoryResetOutcome outcome;
  {
    WaitCursor wait;
    m_state.lightingFolded = m_state.gameModeFolded = m_state.responseFolded = m_state.reportFolded = true;
    outcome = RestoreFactoryConfiguration(*m_ctx.link, m_ctx.config, m_ctx.programFolder);
    MoveSlidersToImage();
  }
  if (outcome.result == FactoryResetResult::NotTaken) {
    m_prompts.tell(caption, QStringLiteral("键盘没有应答，未能恢复出厂设置。"));
    return;
  }
  if (outcome.result == FactoryResetResult::Done) m_ctx.configurationRead = true;
  if (outcome.keymapSaved) RememberFiles();
  if (outcome.result == FactoryResetResult::NotReadBack) {
    m_prompts.tell(caption, QStringLiteral("键盘已恢复出厂设置，但未能读回键盘的设置。请重新插入键盘。"));
  }
  if (!outcome.keymapSaved) {
    TellFailure(caption, NotWrittenText(QStringLiteral("键盘已恢复出厂设置，但未能写入 keymap.bin："),
                                           outcome.saveProblem, QStringLiteral("点击“保存”")));
  }
}

void CQuorvelDlg::CloseCommand() {
  // Assignments that were never saved to the keyboard are dropped from the file (a file that was
  // never written from a configuration read has none to drop).
  if (m_ctx.configurationRead && !WriteSyncedStateForClose()) return;
  accept();
}

bool CQuorvelDlg::WriteSyncedStateForClose() {
  const FolderLock folder = TakeDataFolderForWriting(m_ctx.programFolder);
  std::string problem = folder.problem();
  // Edits dropped from a file that another program has saved since are no longer in it: what
  // that program saved stays.
  if (folder.status() != FolderLock::Status::InUse && FilesChangedOutside()) return true;
  if (folder.status() != FolderLock::Status::InUse &&
      SaveKeymap(m_ctx.programFolder, m_ctx.config.syncedImage, m_ctx.config.syncedTable, &problem)) {
    return true;
  }
  // The program may still end (a folder that stays unwritable must not keep it open), but only
  // once the user knows that keymap.bin keeps the changes.
  if (!m_prompts.askOkCancel) return true;
  return m_prompts.askOkCancel(
      ProgramCaption(),
      QStringLiteral("未能写入 keymap.bin：%1\nkeymap.bin 仍保存着没有发送到键盘的修改，下次启动时它们还在。\n仍然关闭吗？")
          .arg(QString::fromStdString(problem)));
}

void CQuorvelDlg::MacroManagerCommand() {
  if (!m_macroManagerDialog) return;
  OnDataFilesChanged();  // the dialog starts from the library as it was last saved
  // The edited library becomes the program's only once it is on disk: an edit that could not be
  // written must not reach keymap.bin later with some key assignment.
  const std::unique_ptr<MacroLibraryEdit> edit = m_macroManagerDialog();
  if (!edit) return;
  const QString caption = QStringLiteral("宏管理");
  const QString again = QStringLiteral("重新打开宏管理器，再做一次修改并点击“确定”");
  const auto folder =
      TakeDataFolder(caption, QStringLiteral("宏指令的修改没有写入任何文件，宏库仍是磁盘上的内容。"), again);
  if (!folder) return;
  TakeOutsideChanges();
  std::string problem;
  if (!m_ctx.configurationRead) {
    // keymap.bin is written only from a configuration that was read: the library alone is kept.
    if (!SaveMacroLibrary(m_ctx.programFolder, edit->library, &problem)) {
      TellFailure(caption, NotWrittenText(QStringLiteral("宏指令的修改未能写入 MacroDefine.bin，宏库仍是磁盘上的内容："),
                                          problem, again));
      return;
    }
    m_ctx.macros = edit->library;
    RememberFiles();
    m_prompts.tell(caption, QStringLiteral("宏指令已写入 MacroDefine.bin。\n还没有从键盘读取过设置，宏指令没有写入 "
                                           "keymap.bin：请连接键盘，等窗口读出键盘的设置后再次打开宏管理器并点击“确定”。"));
    return;
  }
  const MacroCommitResult result = CommitMacroLibrary(*edit, m_ctx.keyNames, m_ctx.config, m_ctx.programFolder);
  if (result.LibraryWritten()) m_ctx.macros = edit->library;
  MarkKeysToSend(m_ctx.config);  // keys that play a rewritten slot, or whose macro was deleted
  RepaintAll();
  if (result.status == MacroCommitStatus::NothingWritten) {
    TellFailure(caption, NotWrittenText(QStringLiteral("宏指令的修改没有保存，宏库仍是磁盘上的内容："),
                                        result.problem, again));
  } else if (result.status == MacroCommitStatus::KeymapPending) {
    TellFailure(caption, NotWrittenText(QStringLiteral("宏指令已写入 MacroDefine.bin，但未能写入 keymap.bin："),
                                        result.problem, QStringLiteral("点击“保存”，或重新启动本程序")));
  }
  RememberFiles();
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
  std::optional<SyncedOutcome> outcome;
  // keymap.bin is written below: what another program saved there is looked at first.
  const FolderLock folder = TakeDataFolderForWriting(m_ctx.programFolder);
  if (folder.held() && source == SyncedSource::KeyboardRead && FilesChangedOutside()) {
    // The keyboard's image wins, as at start-up; the host's own parts come from the files.
    const DeviceImage read = m_ctx.config.image;
    if (TakeFiles()) m_ctx.config.image = read;
  } else if (folder.held()) {
    TakeOutsideChanges();
  }
  if (source == SyncedSource::HostReplaced) {
    if (m_ctx.configurationRead) {
      outcome = HandleHostReplaced(m_ctx.config, m_ctx.programFolder);
    } else {
      MarkKeysToSend(m_ctx.config);  // no keymap.bin from an image nobody read
    }
  } else if (m_ctx.link) {
    // The keys whose saved assignment the keyboard does not hold (reset or changed elsewhere)
    // get it back, marked, for the next save to send.
    RestoreSavedAssignments(m_ctx.config, m_ctx.keyNames, m_ctx.macros);
    outcome = HandleDeviceSynced(*m_ctx.link, m_ctx.config, m_ctx.programFolder, source);
  }
  if (outcome && outcome->keymapSaved && folder.held()) RememberFiles();
  MoveSlidersToImage();
  RepaintAll();
  if (outcome && !outcome->keymapSaved) {
    const QString what = source == SyncedSource::KeyboardRead
                             ? QStringLiteral("键盘的设置已读出，但未能写入 keymap.bin：")
                             : QStringLiteral("窗口中的设置未能写入 keymap.bin：");
    TellFailure(ProgramCaption(), NotWrittenText(what, outcome->saveProblem,
                                                    QStringLiteral("连接键盘并点击“保存”")));
  }
  if (source == SyncedSource::KeyboardRead) emit versionCheckDue();
}

void CQuorvelDlg::OnDeviceKeyEvent(int code) {
  if (!m_ctx.launcher) return;
  RunHostAction(m_ctx.config.table, static_cast<std::uint8_t>(code & 0xFF), *m_ctx.launcher);
}

}  // namespace velmora::gui

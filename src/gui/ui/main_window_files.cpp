// The main window and other programs on one data folder: what velmora-cli (or a second window)
// saves in keymap.bin or MacroDefine.bin while the window is open is taken, never written over
// unless the user chooses the window's edits instead.
#include <QApplication>

#include "core/model/data_folder.h"
#include "gui/app/app_context.h"
#include "gui/app/data_folder_watcher.h"
#include "gui/app/desktop_identity.h"
#include "gui/ui/main_window.h"

namespace velmora::gui {

namespace {

constexpr int kRecheckMs = 300;

}  // namespace

void CQuorvelDlg::WatchDataFolder() {
  auto* watcher = new DataFolderWatcher(m_ctx.programFolder, this);
  connect(watcher, &DataFolderWatcher::changed, this, &CQuorvelDlg::OnDataFilesChanged);
  m_filesRecheck = new QTimer(this);
  m_filesRecheck->setSingleShot(true);
  m_filesRecheck->setInterval(kRecheckMs);
  connect(m_filesRecheck, &QTimer::timeout, this, &CQuorvelDlg::OnDataFilesChanged);
}

void CQuorvelDlg::OnDataFilesChanged() {
  // A dialog works on the configuration or the library: they are not replaced under it (its OK
  // checks the files before it writes).
  if (QApplication::activeModalWidget() != nullptr) {
    if (m_filesRecheck) m_filesRecheck->start();
    return;
  }
  OutsideChange change = OutsideChange::None;
  {
    // The other program may still be writing its pair of files: they are checked once it is done.
    const FolderLock folder = TakeDataFolderForWriting(m_ctx.programFolder, std::chrono::milliseconds(0));
    if (folder.status() == FolderLock::Status::InUse) {
      if (m_filesRecheck) m_filesRecheck->start();
      return;
    }
    change = m_ctx.filesSeen.Check(m_ctx.programFolder, m_ctx.config, m_ctx.macros);
    if (change == OutsideChange::Take) ShowTakenFiles(TakeFiles());
  }
  if (change != OutsideChange::Ask) return;
  // Asked without the folder held, so that velmora-cli is not kept waiting while the user reads;
  // the answer is carried out once the folder is free again (not at all while another program
  // keeps it: the next change or write asks again).
  const bool takeFiles = AskTakeFiles();
  const FolderLock folder = TakeDataFolderForWriting(m_ctx.programFolder);
  if (folder.status() == FolderLock::Status::InUse) return;
  FollowAnswer(takeFiles);
}

bool CQuorvelDlg::FilesChangedOutside() const {
  return m_ctx.filesSeen.Check(m_ctx.programFolder, m_ctx.config, m_ctx.macros) != OutsideChange::None;
}

void CQuorvelDlg::TakeOutsideChanges() {
  switch (m_ctx.filesSeen.Check(m_ctx.programFolder, m_ctx.config, m_ctx.macros)) {
    case OutsideChange::None:
      return;
    case OutsideChange::Take:
      ShowTakenFiles(TakeFiles());
      return;
    case OutsideChange::Ask:
      FollowAnswer(AskTakeFiles());
      return;
  }
}

bool CQuorvelDlg::AskTakeFiles() {
  // OK keeps what the other program saved; the window's edits stay only when the user says so.
  if (!m_prompts.askOkCancel) return true;
  return m_prompts.askOkCancel(QString::fromUtf8(kDesktopEntryName),
                               QStringLiteral("另一个程序（例如 velmora-cli）修改了 keymap.bin 或 MacroDefine.bin。\n"
                                              "点击“确定”载入文件中的设置，窗口中没有保存的修改将被放弃；\n"
                                              "点击“取消”保留窗口中的修改，下次写入时它们将替换文件中的设置。"));
}

void CQuorvelDlg::FollowAnswer(bool takeFiles) {
  if (takeFiles) {
    ShowTakenFiles(TakeFiles());
  } else {
    m_ctx.filesSeen.KeepEdits(m_ctx.programFolder);
  }
}

void CQuorvelDlg::ShowTakenFiles(bool taken) {
  if (!taken) return;
  MoveSlidersToImage();
  RepaintAll();
}

bool CQuorvelDlg::TakeFiles() {
  if (!m_ctx.filesSeen.TakeFiles(m_ctx.programFolder, m_ctx.config, m_ctx.macros)) return false;
  // A whole keymap.bin is a configuration read, as at start-up.
  if (!m_ctx.configurationRead) m_ctx.config.TakeSyncedCopies();
  m_ctx.configurationRead = true;
  return true;
}

void CQuorvelDlg::RememberFiles() { m_ctx.filesSeen.Remember(m_ctx.programFolder, m_ctx.config, m_ctx.macros); }

}  // namespace velmora::gui

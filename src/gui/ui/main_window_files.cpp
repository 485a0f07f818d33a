// The main window and other programs on one data folder: the watcher and its re-check timer; what
// a change leads to is the screens' MainWindowCommands::DataFilesChanged.
#include <QApplication>

#include "gui/app/app_context.h"
#include "gui/app/data_folder_watcher.h"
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
  const bool dialogOpen = QApplication::activeModalWidget() != nullptr;
  if (m_commands.DataFilesChanged(dialogOpen) == screens::FilesCheck::Later && m_filesRecheck) {
    m_filesRecheck->start();
  }
}

}  // namespace velmora::gui

// The main window and other programs on one data folder: the watcher and its re-check timer; what
// a change leads to is the screens' MainWindowCommands::DataFilesChanged.
#include <QApplication>

#include "gui/qt/app/app_context.h"
#include "gui/qt/app/data_folder_watcher.h"
#include "gui/qt/ui/main_window.h"

namespace velmora::gui {

namespace {

constexpr int kRecheckMs = 300;

}  // namespace

void MainWindow::WatchDataFolder() {
  auto* watcher = new DataFolderWatcher(ctx_.programFolder, this);
  connect(watcher, &DataFolderWatcher::changed, this, &MainWindow::OnDataFilesChanged);
  filesRecheck_ = new QTimer(this);
  filesRecheck_->setSingleShot(true);
  filesRecheck_->setInterval(kRecheckMs);
  connect(filesRecheck_, &QTimer::timeout, this, &MainWindow::OnDataFilesChanged);
}

void MainWindow::OnDataFilesChanged() {
  const bool dialogOpen = QApplication::activeModalWidget() != nullptr;
  if (screen_.commands().DataFilesChanged(dialogOpen) == screens::FilesCheck::Later && filesRecheck_) {
    filesRecheck_->start();
  }
}

}  // namespace velmora::gui

/*
 * Turns file system notifications about the data folder and its two files into one delayed signal.
 * Both kinds of notification run OnChange, which renews the file watches and restarts a
 * single-shot timer; the timer's timeout is the changed signal.
 */
#include "gui/qt/app/data_folder_watcher.h"

#include <system_error>

#include "core/model/data_files.h"

namespace velmora::gui {

namespace {

QString PathText(const std::filesystem::path& path) { return QString::fromStdU16String(path.u16string()); }

}  // namespace

DataFolderWatcher::DataFolderWatcher(const std::filesystem::path& folder, QObject* parent)
    : QObject(parent), folder_(folder) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, &DataFolderWatcher::changed);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &DataFolderWatcher::OnChange);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &DataFolderWatcher::OnChange);
  watcher_.addPath(PathText(folder_));
  WatchFiles();
}

void DataFolderWatcher::WatchFiles() {
  // A file renamed over is a new file: the watch on the old one ended with it.
  const QStringList watched = watcher_.files();
  for (const char* name : {kKeymapFileName, kMacroFileName}) {
    const QString path = PathText(folder_ / name);
    std::error_code ec;
    // A file that does not exist yet is skipped; its creation changes the folder, and that
    // notification brings another pass.
    if (!watched.contains(path) && std::filesystem::exists(folder_ / name, ec)) watcher_.addPath(path);
  }
}

void DataFolderWatcher::OnChange() {
  WatchFiles();
  // Starting a running timer begins its interval anew: changes at 0 and 100 ms give one signal at
  // about 250 ms.
  settle_.start();
}

}  // namespace velmora::gui

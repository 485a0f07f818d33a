#pragma once
// Tells when keymap.bin or MacroDefine.bin may have changed under the program: another program
// (velmora-cli, a second window) saved them. A save renames a new file over the old one, so the
// folder is watched as well as the files, and a file that was replaced is watched again. Bursts
// of changes (both files of one command) come as one signal, a moment after the last.
#include <filesystem>

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

namespace velmora::gui {

class DataFolderWatcher final : public QObject {
  Q_OBJECT

 public:
  explicit DataFolderWatcher(const std::filesystem::path& folder, QObject* parent = nullptr);

  // The pause after the last change before `changed` is emitted.
  static constexpr int kSettleMs = 150;

 signals:
  void changed();

 private:
  void OnChange();
  void WatchFiles();

  std::filesystem::path folder_;
  QFileSystemWatcher watcher_;
  QTimer settle_;
};

}  // namespace velmora::gui

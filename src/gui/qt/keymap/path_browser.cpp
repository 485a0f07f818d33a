#include "gui/qt/keymap/path_browser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>
#include <QUrl>

namespace velmora::gui {

namespace {

// Shows folders and the files that can be run (on Linux: the execute bit).
class ProgramFilter : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (!files) return true;
    const QFileInfo info = files->fileInfo(files->index(sourceRow, 0, sourceParent));
    return info.isDir() || info.isExecutable();
  }
};

struct FileKind {
  const char* extension;  // default suffix, without the dot
  const char* filter;
};

BrowseResult ChooseFile(QWidget* parent, const FileKind& kind, bool programs) {
  QFileDialog dialog(parent);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setDirectory(QDir::homePath());
#ifdef Q_OS_WIN
  (void)programs;
  dialog.setDefaultSuffix(QString::fromLatin1(kind.extension));
  dialog.setNameFilter(QString::fromLatin1(kind.filter));
#else
  if (programs) {
    // Programs carry no suffix here: every file with the execute bit is offered.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new ProgramFilter(&dialog));
    dialog.setNameFilter(QStringLiteral("Programs (*)"));
  } else {
    dialog.setDefaultSuffix(QString::fromLatin1(kind.extension));
    dialog.setNameFilter(QString::fromLatin1(kind.filter));
  }
#endif
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return {BrowseResult::Outcome::Chosen, QDir::toNativeSeparators(dialog.selectedFiles().first())};
}

BrowseResult ChooseFolder(QWidget* parent) {
  const QUrl url = QFileDialog::getExistingDirectoryUrl(parent, QStringLiteral("修改接收路径"),
                                                        QUrl::fromLocalFile(QDir::homePath()));
  if (url.isEmpty()) return {};
  if (!url.isLocalFile() || url.toLocalFile().isEmpty()) return {BrowseResult::Outcome::NotAFolder, {}};
  return {BrowseResult::Outcome::Chosen, QDir::toNativeSeparators(url.toLocalFile())};
}

}  // namespace

BrowseResult QtPathBrowser::Browse(int row, QWidget* parent) {
  switch (row) {
    case 0: return ChooseFile(parent, {"mp3", "mp3 Files(*.mp3)"}, false);
    case 1: return ChooseFile(parent, {"exe", "exe Files(*.exe)"}, true);
    case 2: return ChooseFile(parent, {"txt", "txt Files(*.txt)"}, false);
    default: return ChooseFolder(parent);
  }
}

}  // namespace velmora::gui

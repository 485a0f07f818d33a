/*
 * Runs a modal file or folder dialog for one row of choices and turns the answer into a
 * BrowseResult. Browse looks up the row's chooser description, whose folder flag picks
 * ChooseFolder or ChooseFile. Both block until the dialog closes; a dismissed dialog gives the
 * default result, whose outcome is Cancelled, and a chosen path is returned with native
 * separators.
 */
#include "gui/qt/keymap/path_browser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>
#include <QUrl>

#include "gui/qt/ui/ui_text.h"
#include "screens/key_assignment/host_action_choosers.h"

namespace velmora::gui {

namespace {

// Shows folders and the files that can be run (on Linux: the execute bit).
class ProgramFilter : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    // Without a file system model there is nothing to judge a row by, so the row stays visible.
    if (!files) return true;
    const QFileInfo info = files->fileInfo(files->index(sourceRow, 0, sourceParent));
    // Folders pass whatever their mode bits say, so that the user can still walk through them.
    return info.isDir() || info.isExecutable();
  }
};

BrowseResult ChooseFile(QWidget* parent, const screens::HostActionChooser& kind) {
  QFileDialog dialog(parent);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setDirectory(QDir::homePath());
#ifdef Q_OS_WIN
  dialog.setDefaultSuffix(QString::fromLatin1(kind.extension));
  dialog.setNameFilter(QString::fromStdString(kind.Filter()));
#else
  if (kind.programs) {
    // Programs carry no suffix here: every file with the execute bit is offered.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // A proxy model works only in Qt's own dialog, so the option above has to be set first. The
    // dialog is the filter's parent and deletes it.
    dialog.setProxyModel(new ProgramFilter(&dialog));
    dialog.setNameFilter(UiText("key_assignment.programs_type"));
  } else {
    dialog.setDefaultSuffix(QString::fromLatin1(kind.extension));
    dialog.setNameFilter(QString::fromStdString(kind.Filter()));
  }
#endif
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return {BrowseResult::Outcome::Chosen, QDir::toNativeSeparators(dialog.selectedFiles().first())};
}

BrowseResult ChooseFolder(QWidget* parent, const screens::HostActionChooser& kind) {
  const QUrl url = QFileDialog::getExistingDirectoryUrl(parent, QString::fromStdString(kind.title),
                                                        QUrl::fromLocalFile(QDir::homePath()));
  if (url.isEmpty()) return {};
  // The URL form of the dialog can return a remote place, such as a network share, that has no
  // local path: that is reported as NotAFolder, apart from a cancel.
  if (!url.isLocalFile() || url.toLocalFile().isEmpty()) return {BrowseResult::Outcome::NotAFolder, {}};
  return {BrowseResult::Outcome::Chosen, QDir::toNativeSeparators(url.toLocalFile())};
}

}  // namespace

BrowseResult QtPathBrowser::Browse(int row, QWidget* parent) {
  const screens::HostActionChooser& kind = screens::HostActionChooserOf(row);
  return kind.folder ? ChooseFolder(parent, kind) : ChooseFile(parent, kind);
}

}  // namespace velmora::gui

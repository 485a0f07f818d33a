/*
 * Builds the export and import choosers as two closures over one modal QFileDialog routine, which
 * returns the picked path or nothing.
 */
#include "gui/qt/profile/profile_file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QStringList>

#include "gui/qt/ui/ui_text.h"
#include "screens/profile_manager/profile_manager_screen.h"

namespace velmora::gui {

namespace {

std::optional<std::filesystem::path> RunFileDialog(QWidget* parent, const screens::ProfileFileChooser& chooser) {
  const QString filter = QString::fromUtf8(screens::kProfileFileTypeName) + QLatin1Char('(') +
                         QString::fromUtf8(screens::kProfileFilePattern) + QLatin1Char(')');
  QFileDialog dialog(parent, UiText(chooser.title), QDir::homePath(), filter);
  dialog.setAcceptMode(chooser.opens ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(chooser.opens ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // Qt adds this suffix when the user types a name without one.
  dialog.setDefaultSuffix(QString::fromUtf8(screens::kProfileFileExtension));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  // Going through UTF-16 keeps non-ASCII names intact whatever the system's narrow encoding is.
  return std::filesystem::path(files.front().toStdU16String());
}

}  // namespace

ProfileFileDialogs PlatformProfileFileDialogs(QWidget* parent) {
  // The closures may outlive the parent; the QPointer then reads null and the dialog opens without
  // an owner.
  QPointer<QWidget> owner(parent);
  return {[owner] { return RunFileDialog(owner, screens::kExportChooser); },
          [owner] { return RunFileDialog(owner, screens::kImportChooser); }};
}

}  // namespace velmora::gui

#include "gui/qt/profile/profile_file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QStringList>

namespace velmora::gui {

namespace {

std::optional<std::filesystem::path> RunFileDialog(QWidget* parent, QFileDialog::AcceptMode mode) {
  const QString title = mode == QFileDialog::AcceptOpen ? QString::fromUtf16(u"加载") : QString::fromUtf16(u"保存");
  QFileDialog dialog(parent, title, QDir::homePath(), QStringLiteral("bin Files(*.bin)"));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("bin"));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return std::filesystem::path(files.front().toStdU16String());
}

}  // namespace

ProfileFileDialogs PlatformProfileFileDialogs(QWidget* parent) {
  QPointer<QWidget> owner(parent);
  return {[owner] { return RunFileDialog(owner, QFileDialog::AcceptSave); },
          [owner] { return RunFileDialog(owner, QFileDialog::AcceptOpen); }};
}

}  // namespace velmora::gui

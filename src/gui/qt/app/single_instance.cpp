#include "gui/qt/app/single_instance.h"

#include <QDir>
#include <QStandardPaths>

namespace velmora::gui {

SingleInstanceGuard::SingleInstanceGuard(const QString& folder)
    : lock_(QDir(folder).filePath(LockFileName())) {
  // The lock lives as long as the program, however long that is: only a dead owner makes it
  // stale, never its age.
  lock_.setStaleLockTime(0);
}

bool SingleInstanceGuard::Acquire() {
  if (lock_.isLocked()) return true;
  QDir().mkpath(QFileInfo(lock_.fileName()).absolutePath());
  return lock_.tryLock(0);
}

QString SingleInstanceGuard::DefaultFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  return folder;
}

QString SingleInstanceGuard::LockFileName() {
  // The file is named after the mutex without its leading space.
  return QString::fromLatin1(kInstanceMutexName).trimmed() + QStringLiteral(".lock");
}

}  // namespace velmora::gui

/*
 * Saves pictures and raw bytes under a root folder, refusing a name already used in the same
 * folder. Both kinds of write first call Claim for a path; an empty path means the error is
 * already recorded and nothing is written. Failures collect in a list, so later files are still
 * attempted.
 */
#include "writer.h"

#include <QDir>
#include <QSaveFile>

namespace skingen {

Writer::Writer(QString root) : root_(std::move(root)) {}

QString Writer::Claim(const QString& folder, const QString& name) {
  QSet<QString>& taken = names_[folder.toCaseFolded()];
  if (taken.contains(name.toCaseFolded())) {
    errors_ << QStringLiteral("%1/%2 names a file written already (names ignore case)").arg(folder, name);
    return {};
  }
  // The name stays taken even if a later step fails, so a second attempt at it is refused.
  taken.insert(name.toCaseFolded());
  const QString dir = folder.isEmpty() ? root_ : root_ + QLatin1Char('/') + folder;
  if (!QDir().mkpath(dir)) {
    errors_ << QStringLiteral("cannot create %1").arg(dir);
    return {};
  }
  // Remove any older spelling of the same name, so the folder holds one file per name.
  const QStringList existing = QDir(dir).entryList(QDir::Files);
  // This runs before the write, so where the file system ignores case the new file gets the new
  // spelling.
  for (const QString& entry : existing) {
    if (entry != name && entry.toCaseFolded() == name.toCaseFolded()) QFile::remove(dir + QLatin1Char('/') + entry);
  }
  return dir + QLatin1Char('/') + name;
}

void Writer::Picture(const QString& folder, const QString& name, const QImage& image) {
  const QString path = Claim(folder, name);
  if (path.isEmpty()) return;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
    errors_ << QStringLiteral("cannot write %1").arg(path);
    return;
  }
  ++written_;
}

void Writer::Bytes(const QString& folder, const QString& name, const QByteArray& bytes) {
  const QString path = Claim(folder, name);
  if (path.isEmpty()) return;
  QSaveFile file(path);
  // A short write counts as failure; without commit, QSaveFile leaves a file already at path
  // unchanged.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    errors_ << QStringLiteral("cannot write %1").arg(path);
    return;
  }
  ++written_;
}

}  // namespace skingen

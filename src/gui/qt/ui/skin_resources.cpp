/*
 * Turns numeric ids into paths of compiled-in PNG files and loads them, keeping each bitmap after
 * its first decode while an icon is built anew on each call.
 */
#include "gui/qt/ui/skin_resources.h"

#include <QFile>
#include <QHash>

namespace velmora::gui {

QString BitmapResourcePath(int id) { return QStringLiteral(":/resources/bitmap_%1.png").arg(id); }

QString IconResourcePath(int id) { return QStringLiteral(":/resources/icon_%1.png").arg(id); }

QImage LoadBitmapResource(int id) {
  // Resources are compiled into the program and never change: decode each once.
  static auto& decoded = *new QHash<int, QImage>;
  if (const auto it = decoded.constFind(id); it != decoded.cend()) return *it;
  const QString path = BitmapResourcePath(id);
  QImage image;
  if (QFile::exists(path)) image.load(path);
  // An id without a usable file is stored as a null image, so asking again skips the lookup.
  decoded.insert(id, image);
  return image;
}

QIcon LoadIconResource(int id) {
  const QString path = IconResourcePath(id);
  return QFile::exists(path) ? QIcon(path) : QIcon();
}

}  // namespace velmora::gui

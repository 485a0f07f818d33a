#include "gui/qt/ui/skin_image.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>

#include "gui/qt/app/launch_options.h"
#include "screens/skin_picture_path.h"
#include "screens/text/texts.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace velmora::gui {
namespace {

// What identifies one version of a file: any replacement or rewrite changes at least one field
// (a rename over the file changes the inode, a rewrite the times or the size).
struct FileStamp {  // times in nanoseconds since the epoch
  qint64 size = 0;
  qint64 modified = 0;
  qint64 changed = 0;
  quint64 inode = 0;
  quint64 device = 0;
  bool operator==(const FileStamp&) const = default;
};

enum class Kind { File, Folder };

std::optional<FileStamp> StampOf(const QString& path, Kind kind) {
#ifdef Q_OS_UNIX
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
  if (kind == Kind::File ? !S_ISREG(st.st_mode) : !S_ISDIR(st.st_mode)) return std::nullopt;
  FileStamp s;
  s.size = static_cast<qint64>(st.st_size);
  s.modified = static_cast<qint64>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  s.changed = static_cast<qint64>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
  s.inode = static_cast<quint64>(st.st_ino);
  s.device = static_cast<quint64>(st.st_dev);
  return s;
#else
  const QFileInfo info(path);
  if (kind == Kind::File ? !info.isFile() : !info.isDir()) return std::nullopt;
  FileStamp s;
  s.size = info.size();
  s.modified = info.lastModified().toMSecsSinceEpoch() * 1'000'000;
  s.changed = info.metadataChangeTime().toMSecsSinceEpoch() * 1'000'000;
  return s;
#endif
}

// The entries of one folder by case-folded name.
struct FolderIndex {
  FileStamp stamp;
  QHash<QString, QString> names;
  // Listed well after the folder last changed: a change within the folder's time resolution
  // cannot have been missed, so a name absent from the listing is absent from the folder.
  bool settled = false;
};

struct CachedImage {
  FileStamp stamp;
  SkinImage image;
};

struct SkinCache {
  std::mutex lock;
  bool enabled = true;
  QHash<QString, CachedImage> images;
  QHash<QString, FolderIndex> folders;
};

SkinCache& Cache() {
  static SkinCache cache;
  return cache;
}

std::optional<FolderIndex> ListFolder(const QString& folder) {
  const auto stamp = StampOf(folder, Kind::Folder);
  if (!stamp) return std::nullopt;
  FolderIndex index;
  index.stamp = *stamp;
  const qint64 now = QDateTime::currentMSecsSinceEpoch() * 1'000'000;
  index.settled = now - std::max(stamp->modified, stamp->changed) > 2'000'000'000;
  const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const QString& name : entries) index.names.insert(name.toCaseFolded(), name);
  return index;
}

QString JoinFolder(const QString& folder, const QString& name) {
  return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// Finds path's file case-insensitively within its folder; fresh = ignore any cached listing.
std::optional<QString> FindInFolder(SkinCache& cache, const QString& path, bool fresh) {
  const QFileInfo info(path);
  const QString folder = info.path();
  const QString key = info.fileName().toCaseFolded();
  if (!cache.enabled) {
    const auto index = ListFolder(folder);
    if (!index) return std::nullopt;
    const auto it = index->names.constFind(key);
    if (it == index->names.cend()) return std::nullopt;
    return JoinFolder(folder, *it);
  }
  auto cached = cache.folders.find(folder);
  const auto stamp = StampOf(folder, Kind::Folder);
  if (!stamp) {
    if (cached != cache.folders.end()) cache.folders.erase(cached);
    return std::nullopt;
  }
  if (fresh || cached == cache.folders.end() || cached->stamp != *stamp) {
    auto index = ListFolder(folder);
    if (!index) return std::nullopt;
    cached = cache.folders.insert(folder, std::move(*index));
  }
  const auto it = cached->names.constFind(key);
  if (it == cached->names.cend()) return std::nullopt;
  return JoinFolder(folder, *it);
}

bool Settled(const SkinCache& cache, const QString& path) {
  const auto it = cache.folders.constFind(QFileInfo(path).path());
  return it != cache.folders.cend() && it->settled;
}

// The file a skin path names, with its stamp; nothing when there is none.
std::optional<std::pair<QString, FileStamp>> Locate(SkinCache& cache, const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  if (auto stamp = StampOf(path, Kind::File)) return std::make_pair(path, *stamp);
  // A listing may be stale by less than the folder's time resolution: on a miss, list afresh.
  for (const bool fresh : {false, true}) {
    if (fresh && (!cache.enabled || Settled(cache, path))) break;
    const auto found = FindInFolder(cache, path, fresh);
    if (!found) continue;
    if (auto stamp = StampOf(*found, Kind::File)) return std::make_pair(*found, *stamp);
  }
  return std::nullopt;
}

// Makes every pixel opaque while keeping its colour channels exactly as the file holds them.
QImage OpaquePixels(QImage decoded) {
  switch (decoded.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8: {
      QList<QRgb> palette = decoded.colorTable();
      for (QRgb& entry : palette) entry = qRgb(qRed(entry), qGreen(entry), qBlue(entry));
      decoded.setColorTable(palette);
      return decoded.convertToFormat(QImage::Format_RGB32);
    }
    default:
      break;
  }
  if (!decoded.hasAlphaChannel()) return decoded.convertToFormat(QImage::Format_RGB32);
  // Straight (not premultiplied) 8-bit channels first, so a fully transparent pixel keeps its
  // colour; then the alpha byte is set to opaque.
  QImage straight = decoded.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < straight.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(straight.scanLine(y));
    for (int x = 0; x < straight.width(); ++x) row[x] |= 0xFF000000u;
  }
  straight.reinterpretAsFormat(QImage::Format_RGB32);
  return straight;
}

SkinImage Decode(const QString& path) {
  QImageReader reader(path);
  reader.setAutoTransform(false);
  QImage decoded = reader.read();
  SkinImage image;
  if (decoded.isNull()) return image;
  image.bitsPerPixel = decoded.depth();
  image.hasAlpha = decoded.hasAlphaChannel();
  image.pixels = OpaquePixels(std::move(decoded));
  if (image.pixels.isNull()) image = SkinImage{};
  return image;
}

}  // namespace

QString SkinPath(const QString& folder, const QString& fileName) {
  if (folder.isEmpty()) return fileName;
  return JoinFolder(folder, fileName);
}

bool SkinFileExists(const QString& path) {
  SkinCache& cache = Cache();
  std::lock_guard guard(cache.lock);
  return Locate(cache, path).has_value();
}

QString SkinPicturePath(const QString& skinFolder, const QString& name) {
  const auto exists = [](const std::filesystem::path& file) { return SkinFileExists(FromPath(file)); };
  return FromPath(screens::SkinPicturePath(ToPath(skinFolder), name.toStdString(), screens::CurrentLanguage(), exists));
}

QString ResolveSkinPath(const QString& path) {
  SkinCache& cache = Cache();
  std::lock_guard guard(cache.lock);
  const auto found = Locate(cache, path);
  return found ? found->first : path;
}

SkinImage LoadSkinImage(const QString& path) {
  SkinCache& cache = Cache();
  std::lock_guard guard(cache.lock);
  const auto found = Locate(cache, path);
  if (!found) {
    if (cache.enabled) cache.images.remove(path);
    return {};
  }
  const auto& [file, stamp] = *found;
  if (!cache.enabled) return Decode(file);
  const auto it = cache.images.constFind(file);
  if (it != cache.images.cend() && it->stamp == stamp) return it->image;
  SkinImage image = Decode(file);
  cache.images.insert(file, CachedImage{stamp, image});
  return image;
}

void SetSkinCacheEnabled(bool enabled) {
  SkinCache& cache = Cache();
  std::lock_guard guard(cache.lock);
  cache.enabled = enabled;
  if (!enabled) {
    cache.images.clear();
    cache.folders.clear();
  }
}

bool SkinCacheEnabled() {
  SkinCache& cache = Cache();
  std::lock_guard guard(cache.lock);
  return cache.enabled;
}

void ClearSkinCache() {
  SkinCache& cache = Cache();
  std::lock_guard guard(cache.lock);
  cache.images.clear();
  cache.folders.clear();
}

}  // namespace velmora::gui

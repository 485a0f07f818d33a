#pragma once
// Skin pictures: the PNG files of the program's png/ folder (and its sub-folders) from which every
// window surface is drawn. A picture is decoded to opaque pixels: its alpha channel is dropped and
// its colour channels are kept exactly (a transparent pixel shows the colour it holds), an indexed
// file keeps its own palette, and the picture keeps its natural size. A missing or undecodable
// file gives an empty picture, which draws nothing.
//
// File names are matched without regard to letter case within their folder, as on the platform
// the skins were made for: "kb_bk.png" finds "kb_BK.png".
//
// Decoded pictures are kept in a cache keyed by the resolved path and checked against the file's
// identity (size, modification and change times, inode) at every use, so a file replaced on disk
// is decoded again at the next repaint. The cache can be switched off; every load then decodes
// the file from disk.
#include <QImage>
#include <QString>

namespace velmora::gui {

struct SkinImage {
  QImage pixels;          // Format_RGB32, every pixel opaque; null when loading failed
  int bitsPerPixel = 0;   // of the decoded file (1, 8, 24, 32, 64, ...); 0 when loading failed
  bool hasAlpha = false;  // the file carried alpha, which drawing ignores

  bool isNull() const { return pixels.isNull(); }
  int width() const { return pixels.width(); }
  int height() const { return pixels.height(); }
};

// Decodes the file at path (found case-insensitively within its folder).
SkinImage LoadSkinImage(const QString& path);

// The path of the file that a skin path names: the path itself when it exists, otherwise the
// entry of its folder whose name equals the file name without regard to case; the path unchanged
// when nothing matches.
QString ResolveSkinPath(const QString& path);

// folder + file name; the folder may or may not end in a separator.
QString SkinPath(const QString& folder, const QString& fileName);

// Whether a skin path names a file, found as LoadSkinImage finds it.
bool SkinFileExists(const QString& path);

// The file of the skin picture `name` (relative to the skin folder) in the program's language:
// the language's own picture when it has one (screens/skin_picture_path.h), else the shared one.
QString SkinPicturePath(const QString& skinFolder, const QString& name);

// The decoded-picture cache (on by default). Turning it off also empties it.
void SetSkinCacheEnabled(bool enabled);
bool SkinCacheEnabled();
void ClearSkinCache();

}  // namespace velmora::gui

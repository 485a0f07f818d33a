#pragma once
// The program's own bitmap and icon resources, drawn by the skin generator at build time and
// compiled into the program (Qt resources under ":/resources/"):
//   bitmap 131  10 x 14   red arrow pointing down (press step)
//   bitmap 133   9 x 9    collapsed tree glyph
//   bitmap 134   9 x 9    expanded tree glyph
//   bitmap 137  14 x 14   cyan delay symbol
//   bitmap 138  10 x 14   red arrow pointing up (release step)
//   bitmap 139 220 x 17   empty slider track (24 bit)
//   bitmap 140 220 x 17   filled slider track (24 bit)
//   bitmap 141  15 x 14   slider thumb frame (8 bit, palette)
//   bitmap 145 127 x 305  background of the macro manager's lists
//   icon 128    64 x 64   program icon
#include <QIcon>
#include <QImage>
#include <QString>

namespace velmora::gui {

QString BitmapResourcePath(int id);  // ":/resources/bitmap_<id>.png"
QString IconResourcePath(int id);    // ":/resources/icon_<id>.png"

// The bitmap as stored (its palette kept); null when the program has no such bitmap.
QImage LoadBitmapResource(int id);
QIcon LoadIconResource(int id);

}  // namespace velmora::gui

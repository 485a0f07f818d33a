#pragma once
// Drawing helpers of the skin generator: one dark look with a red accent for every picture
// (the colours are the skin palette the program shares).
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include "screens/skin_palette.h"

namespace skingen {

namespace colour {
inline QColor FromPalette(velmora::screens::Colour c) { return QColor(c.red, c.green, c.blue); }
inline const QColor kWindow = FromPalette(velmora::screens::palette::kWindow);
inline const QColor kTitle = FromPalette(velmora::screens::palette::kTitle);
inline const QColor kColumn = FromPalette(velmora::screens::palette::kColumn);
inline const QColor kPanel = FromPalette(velmora::screens::palette::kPanel);
inline const QColor kLine = FromPalette(velmora::screens::palette::kLine);
inline const QColor kHeaderTop = FromPalette(velmora::screens::palette::kHeaderTop);
inline const QColor kHeaderBottom = FromPalette(velmora::screens::palette::kHeaderBottom);
inline const QColor kField = FromPalette(velmora::screens::palette::kField);
inline const QColor kButton = FromPalette(velmora::screens::palette::kButton);
inline const QColor kButtonHot = FromPalette(velmora::screens::palette::kButtonHot);
inline const QColor kAccent = FromPalette(velmora::screens::palette::kAccent);
inline const QColor kAccentDark = FromPalette(velmora::screens::palette::kAccentDark);
inline const QColor kAccentLight = FromPalette(velmora::screens::palette::kAccentLight);
inline const QColor kText = FromPalette(velmora::screens::palette::kText);
inline const QColor kTextDim = FromPalette(velmora::screens::palette::kTextDim);
inline const QColor kListIconGround = FromPalette(velmora::screens::palette::kListIconGround);
inline const QColor kTreeGround = FromPalette(velmora::screens::palette::kTreeGround);
}  // namespace colour

QImage NewImage(int width, int height, const QColor& fill);

// A font of the given pixel size; Chinese glyphs come from the CJK families on the list.
QFont Font(int pixelSize, bool bold = false);

// Starts a painter with antialiasing.
void Prepare(QPainter& p);

void Text(QPainter& p, const QRect& box, int flags, const QString& text, const QColor& colour, const QFont& font);

// A vertical gradient fill of a rounded rectangle with a one-pixel border.
void Panel(QPainter& p, const QRectF& box, const QColor& top, const QColor& bottom, const QColor& border,
           qreal radius = 0);

// A section header: gradient bar with the red marker on its left and, for a folding section, a
// chevron on its right (pointing down when open).
enum class Chevron { None, Closed, Open };
void Header(QPainter& p, const QRect& box, Chevron chevron);

// A push button face.
void ButtonFace(QPainter& p, const QRect& box, const QColor& base, bool hot);

// An arrow head centred in box pointing up, down, left or right.
enum class Arrow { Up, Down, Left, Right };
void ArrowHead(QPainter& p, const QRectF& box, Arrow direction, const QColor& colour);

// A small check box: empty, or filled red with a white tick.
void CheckBox(QPainter& p, const QRect& box, bool ticked, const QColor& ground);

}  // namespace skingen

#pragma once
// Drawing helpers of the skin generator: one dark look with a red accent for every picture
// (the colours are the skin palette the program shares).
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include "gui/ui/skin_palette.h"

namespace skingen {

namespace colour {
inline const QColor kWindow{velmora::gui::palette::kWindow};
inline const QColor kTitle{velmora::gui::palette::kTitle};
inline const QColor kColumn{velmora::gui::palette::kColumn};
inline const QColor kPanel{velmora::gui::palette::kPanel};
inline const QColor kLine{velmora::gui::palette::kLine};
inline const QColor kHeaderTop{velmora::gui::palette::kHeaderTop};
inline const QColor kHeaderBottom{velmora::gui::palette::kHeaderBottom};
inline const QColor kField{velmora::gui::palette::kField};
inline const QColor kButton{velmora::gui::palette::kButton};
inline const QColor kButtonHot{velmora::gui::palette::kButtonHot};
inline const QColor kAccent{velmora::gui::palette::kAccent};
inline const QColor kAccentDark{velmora::gui::palette::kAccentDark};
inline const QColor kAccentLight{velmora::gui::palette::kAccentLight};
inline const QColor kText{velmora::gui::palette::kText};
inline const QColor kTextDim{velmora::gui::palette::kTextDim};
inline const QColor kListIconGround{velmora::gui::palette::kListIconGround};
inline const QColor kTreeGround{velmora::gui::palette::kTreeGround};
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

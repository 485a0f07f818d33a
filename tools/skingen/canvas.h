#pragma once
// Drawing helpers of the skin generator: one dark look with a red accent for every picture.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

namespace skingen {

namespace colour {
inline const QColor kWindow(0x18, 0x18, 0x18);      // window ground
inline const QColor kTitle(0x12, 0x12, 0x12);       // title bars and bottom bars
inline const QColor kColumn(0x20, 0x20, 0x20);      // settings column behind the sections
inline const QColor kPanel(0x26, 0x26, 0x26);       // section bodies (also behind the sliders)
inline const QColor kLine(0x3A, 0x3A, 0x3A);        // borders and separators
inline const QColor kHeaderTop(0x38, 0x38, 0x38);   // section header gradient
inline const QColor kHeaderBottom(0x2C, 0x2C, 0x2C);
inline const QColor kField(0x16, 0x16, 0x16);       // input fields and list grounds
inline const QColor kButton(0x3A, 0x3A, 0x3A);      // neutral buttons
inline const QColor kButtonHot(0x4A, 0x4A, 0x4A);
inline const QColor kAccent(0xE0, 0x24, 0x1B);      // the red accent
inline const QColor kAccentDark(0x9E, 0x16, 0x10);
inline const QColor kAccentLight(0xFF, 0x5A, 0x4E);
inline const QColor kText(0xE6, 0xE6, 0xE6);
inline const QColor kTextDim(0x9A, 0x9A, 0x9A);
inline const QColor kListIconGround(0x6D, 0x6D, 0x6D);  // behind the list icons
inline const QColor kTreeGround(0x1E, 0x1E, 0x1E);      // behind the tree glyphs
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

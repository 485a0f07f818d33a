/*
 * Paints the primitives that the skin pictures are built from, on a painter the caller owns. Panel
 * is the base: Header and ButtonFace choose colours and pass them to it, and Header adds its
 * chevron through ArrowHead. Helpers that change pen, brush or font do so between save and
 * restore, so the caller's settings survive. Prepare is the exception, as its hints must stay on
 * for the drawing that follows.
 */
#include "canvas.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>

namespace skingen {

// RGB32 has no transparency, so whatever a later shape leaves uncovered, such as the corners
// outside a rounded panel, shows this fill. Pass the colour of the surface the picture will lie
// on.
QImage NewImage(int width, int height, const QColor& fill) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(fill);
  return image;
}

QFont Font(int pixelSize, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                    QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                    QStringLiteral("Droid Sans Fallback")});
  // A size in pixels, unlike one in points, does not vary with the screen's resolution.
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

void Prepare(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
}

void Text(QPainter& p, const QRect& box, int flags, const QString& text, const QColor& colour, const QFont& font) {
  p.save();
  p.setFont(font);
  p.setPen(colour);
  p.drawText(box, flags, text);
  p.restore();
}

void Panel(QPainter& p, const QRectF& box, const QColor& top, const QColor& bottom, const QColor& border,
           qreal radius) {
  p.save();
  QLinearGradient gradient(box.topLeft(), box.bottomLeft());
  gradient.setColorAt(0, top);
  gradient.setColorAt(1, bottom);
  // A one-pixel pen is centred on its path, so the half-pixel inset makes the border cover whole
  // pixels: a box 81 wide gets its path from 0.5 to 80.5, filling columns 0 and 80. Without it,
  // antialiasing would smear the line over two pixels.
  const QRectF inner = box.adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(border, 1));
  p.setBrush(gradient);
  if (radius > 0) {
    p.drawRoundedRect(inner, radius, radius);
  } else {
    p.drawRect(inner);
  }
  p.restore();
}

void Header(QPainter& p, const QRect& box, Chevron chevron) {
  Panel(p, box, colour::kHeaderTop, colour::kHeaderBottom, colour::kLine);
  p.fillRect(QRect(box.left() + 1, box.top() + 1, 3, box.height() - 2), colour::kAccent);
  if (chevron == Chevron::None) return;
  const bool open = chevron == Chevron::Open;
  // QRect::right() is left + width - 1, so in a bar 100 wide from 0 the mark spans 83 to 91.
  // Dividing by 2.0 keeps the half pixel of odd heights.
  const QRectF mark(box.right() - 16, box.top() + (box.height() - 8) / 2.0, 8, 8);
  ArrowHead(p, mark, open ? Arrow::Down : Arrow::Right, open ? colour::kAccentLight : colour::kTextDim);
}

void ButtonFace(QPainter& p, const QRect& box, const QColor& base, bool hot) {
  const QColor top = hot ? base.lighter(135) : base.lighter(115);
  const QColor bottom = hot ? base : base.darker(125);
  Panel(p, box, top, bottom, hot ? colour::kAccentLight : base.darker(160), 3);
}

// The tip touches the box edge and the base lies halfway between the centre and the opposite edge:
// in an 8 x 8 box, Down gives a head 8 wide and 6 tall.
void ArrowHead(QPainter& p, const QRectF& box, Arrow direction, const QColor& colour) {
  QPolygonF head;
  const QPointF c = box.center();
  const qreal w = box.width() / 2, h = box.height() / 2;
  switch (direction) {
    case Arrow::Up: head << QPointF(c.x() - w, c.y() + h / 2) << QPointF(c.x() + w, c.y() + h / 2) << QPointF(c.x(), c.y() - h); break;
    case Arrow::Down: head << QPointF(c.x() - w, c.y() - h / 2) << QPointF(c.x() + w, c.y() - h / 2) << QPointF(c.x(), c.y() + h); break;
    case Arrow::Left: head << QPointF(c.x() + w / 2, c.y() - h) << QPointF(c.x() + w / 2, c.y() + h) << QPointF(c.x() - w, c.y()); break;
    case Arrow::Right: head << QPointF(c.x() - w / 2, c.y() - h) << QPointF(c.x() - w / 2, c.y() + h) << QPointF(c.x() + w, c.y()); break;
  }
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(head);
  p.restore();
}

void CheckBox(QPainter& p, const QRect& box, bool ticked, const QColor& ground) {
  p.fillRect(box, ground);
  const QRectF inner = QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
  p.save();
  p.setPen(QPen(ticked ? colour::kAccentLight : QColor(0x80, 0x80, 0x80), 1));
  p.setBrush(ticked ? colour::kAccent : colour::kField);
  p.drawRoundedRect(inner, 2, 2);
  if (ticked) {
    QPainterPath tick;
    // Fractions of the box let the tick scale: at 15 x 15 it runs through (3.3, 7.8), (6.3, 11.25)
    // and (12, 3.75).
    tick.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
    tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.75);
    tick.lineTo(box.left() + box.width() * 0.80, box.top() + box.height() * 0.25);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
  }
  p.restore();
}

}  // namespace skingen

// The program's bitmap resources and its icon. Sizes and depths are what the controls expect:
// the slider tracks are 24-bit 220 x 17, the thumb frame an 8-bit palette picture.
#include <QBuffer>
#include <QDataStream>

#include "canvas.h"
#include "pictures.h"

namespace skingen {
namespace {

// The groove of a slider track: from x 2 to 211, where the painted thumb's travel ends.
QImage Track(bool filled) {
  QImage image = NewImage(220, 17, colour::kPanel);
  QPainter p(&image);
  Prepare(p);
  const QRectF groove(2, 5.5, 209, 6);
  if (filled) {
    QLinearGradient red(groove.topLeft(), groove.bottomLeft());
    red.setColorAt(0, colour::kAccentLight);
    red.setColorAt(1, colour::kAccentDark);
    p.setPen(QPen(QColor(0x60, 0x0C, 0x08), 1));
    p.setBrush(red);
  } else {
    p.setPen(QPen(QColor(0x10, 0x10, 0x10), 1));
    p.setBrush(QColor(0x3A, 0x3A, 0x3A));
  }
  p.drawRoundedRect(groove, 3, 3);
  p.end();
  return image.convertToFormat(QImage::Format_RGB888);  // stored as 24-bit RGB
}

QImage ThumbFrame() {
  QImage image = NewImage(15, 14, colour::kPanel);
  QPainter p(&image);
  Prepare(p);
  p.setPen(QPen(QColor(0x60, 0x0C, 0x08), 1));
  p.setBrush(colour::kAccent);
  p.drawEllipse(QRectF(1, 0.5, 13, 13));
  p.end();
  return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
}

// 10 x 14 step arrows on the list icons' grey.
QImage StepArrow(bool down) {
  QImage image = NewImage(10, 14, colour::kListIconGround);
  QPainter p(&image);
  Prepare(p);
  p.setPen(QPen(colour::kAccent, 2, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(5, down ? 1 : 5), QPointF(5, down ? 9 : 13));
  ArrowHead(p, QRectF(0.5, down ? 7 : 0.5, 9, 6.5), down ? Arrow::Down : Arrow::Up, colour::kAccent);
  return image;
}

// 14 x 14 cyan clock for delay steps.
QImage DelaySymbol() {
  QImage image = NewImage(14, 14, colour::kListIconGround);
  QPainter p(&image);
  Prepare(p);
  p.setPen(QPen(QColor(0x00, 0xE5, 0xFF), 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(1.5, 1.5, 11, 11));
  p.drawLine(QPointF(7, 7), QPointF(7, 3.5));
  p.drawLine(QPointF(7, 7), QPointF(9.5, 8.5));
  return image;
}

// 9 x 9 tree glyphs on the tree's ground.
QImage TreeGlyph(bool expanded) {
  QImage image = NewImage(9, 9, colour::kTreeGround);
  QPainter p(&image);
  p.setPen(QColor(0x80, 0x80, 0x80));
  p.drawRect(0, 0, 8, 8);
  p.setPen(colour::kAccentLight);
  p.drawLine(2, 4, 6, 4);
  if (!expanded) p.drawLine(4, 2, 4, 6);
  return image;
}

// 127 x 305: a list's frame with its caption band; the lists take their ground from (7, 22) on.
QImage ListBackground() {
  QImage image = NewImage(127, 305, QColor(0x1A, 0x1A, 0x1A));
  QPainter p(&image);
  p.fillRect(QRect(0, 0, 127, 22), QColor(0x26, 0x26, 0x26));
  p.fillRect(QRect(0, 21, 127, 1), colour::kAccentDark);
  p.setPen(QColor(0x3A, 0x3A, 0x3A));
  p.drawRect(0, 0, 126, 304);
  return image;
}

// The program's icon, drawn on a 64-pixel grid and scaled to size.
QImage Icon(int size = 64) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  Prepare(p);
  p.scale(size / 64.0, size / 64.0);
  Panel(p, QRectF(4, 4, 56, 56), colour::kAccent, colour::kAccentDark, colour::kAccentLight, 12);
  Text(p, QRect(4, 4, 56, 54), Qt::AlignCenter, QStringLiteral("V"), Qt::white, Font(40, true));
  return image;
}

// The Windows program's icon file: one PNG-compressed entry per size, which Windows since Vista
// and wine read (the sizes Windows asks for: the title bar and notification area, Alt+Tab,
// Explorer's views).
QByteArray IconFile(const QList<int>& sizes) {
  QList<QByteArray> pictures;
  for (const int size : sizes) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    Icon(size).save(&buffer, "PNG");
    pictures << png;
  }
  QByteArray file;
  QDataStream out(&file, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  out << quint16(0) << quint16(1) << quint16(sizes.size());  // reserved, type 1 (icon), count
  quint32 offset = 6 + 16 * sizes.size();
  for (qsizetype i = 0; i < sizes.size(); ++i) {
    const auto side = quint8(sizes[i] >= 256 ? 0 : sizes[i]);  // 0 stands for 256
    out << side << side << quint8(0) << quint8(0) << quint16(1) << quint16(32) << quint32(pictures[i].size())
        << offset;
    offset += pictures[i].size();
  }
  for (const QByteArray& png : pictures) out.writeRawData(png.constData(), int(png.size()));
  return file;
}

}  // namespace

void DrawResources(Writer& resources) {
  resources.Picture({}, "bitmap_131.png", StepArrow(true));
  resources.Picture({}, "bitmap_133.png", TreeGlyph(false));
  resources.Picture({}, "bitmap_134.png", TreeGlyph(true));
  resources.Picture({}, "bitmap_137.png", DelaySymbol());
  resources.Picture({}, "bitmap_138.png", StepArrow(false));
  resources.Picture({}, "bitmap_139.png", Track(false));
  resources.Picture({}, "bitmap_140.png", Track(true));
  resources.Picture({}, "bitmap_141.png", ThumbFrame());
  resources.Picture({}, "bitmap_145.png", ListBackground());
  resources.Picture({}, "icon_128.png", Icon());
  resources.Bytes({}, "velmora.ico", IconFile({16, 24, 32, 48, 64, 128, 256}));
}

void DrawDesktopIcons(Writer& resources, const QList<int>& sizes) {
  for (const int size : sizes) resources.Picture(QStringLiteral("hicolor"), QStringLiteral("%1.png").arg(size), Icon(size));
}

}  // namespace skingen

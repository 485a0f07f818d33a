/*
 * Carries out the screens' drawing calls on a QPainter and composes whole frames with it.
 * ComposeScreen opens a frame on the background picture, lends its painter to a temporary
 * QtCanvas, runs the screen's paint function and then hands the frame to the presenter. Drawing
 * calls return early on an inactive painter, while picture sizes and text widths need no painter
 * and still give an answer.
 */
#include "gui/qt/ui/qt_canvas.h"

#include <QFontMetrics>

#include "gui/qt/ui/skin_draw.h"
#include "gui/qt/ui/skin_frame.h"
#include "gui/qt/ui/skin_image.h"
#include "gui/qt/ui/skin_resources.h"

namespace velmora::gui {

QColor ToQColor(screens::Colour colour) { return QColor(colour.red, colour.green, colour.blue); }

QImage QtCanvas::Load(const screens::Picture& picture) const {
  if (picture.skinFile.empty()) return LoadBitmapResource(picture.resource);
  return LoadSkinImage(SkinPicturePath(skinFolder_, QString::fromStdString(picture.skinFile))).pixels;
}

void QtCanvas::DrawPicture(const screens::Picture& picture, const screens::Rect& source, screens::Point at) {
  if (!painter_.isActive() || source.Empty()) return;
  CopySkinPixels(painter_, QPoint(at.x, at.y), Load(picture), QRect(source.left, source.top, source.width, source.height));
}

screens::Size QtCanvas::PictureSize(const screens::Picture& picture) {
  const QImage image = Load(picture);
  // A null image gives 0 x 0.
  return {image.width(), image.height()};
}

void QtCanvas::DrawText(const std::string& text, const screens::Rect& box, const screens::TextStyle& style) {
  if (!painter_.isActive() || text.empty()) return;
  // TextWidth builds its font from the same three style values; keep the two alike, or measured
  // widths no longer match the drawn text.
  const QFont font = SkinFont(style.face == screens::Face::Hei ? SkinFace::Hei : SkinFace::Arial, style.cellHeight,
                              style.weight);
  // The mode, font and pen set below are undone by restore, so later drawing is not affected.
  painter_.save();
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.setBackgroundMode(Qt::TransparentMode);
  painter_.setFont(font);
  painter_.setPen(ToQColor(style.colour));
  const QString line = QString::fromStdString(text);
  using Align = screens::TextStyle::Align;
  // The point form of drawText takes the baseline, not the top, so the ascent is added: a box top
  // of 40 and an ascent of 12 put the baseline at 52.
  if (style.align == Align::TopLeft && !style.wrap) {
    // One line from the box's top-left corner, not clipped to the box.
    painter_.drawText(QPoint(box.left, box.top + QFontMetrics(font).ascent()), line);
  } else {
    // Top-left text gets here only when it wraps, because wrapping needs the box's width.
    int flags = style.align == Align::Centre       ? Qt::AlignCenter
                : style.align == Align::LeftMiddle ? (Qt::AlignLeft | Qt::AlignVCenter)
                                                   : (Qt::AlignLeft | Qt::AlignTop);
    if (style.wrap) flags |= Qt::TextWordWrap;
    painter_.drawText(QRect(box.left, box.top, box.width, box.height), flags, line);
  }
  painter_.restore();
}

int QtCanvas::TextWidth(const std::string& text, const screens::TextStyle& style) {
  const QFont font = SkinFont(style.face == screens::Face::Hei ? SkinFace::Hei : SkinFace::Arial, style.cellHeight,
                              style.weight);
  return QFontMetrics(font).horizontalAdvance(QString::fromStdString(text));
}

void QtCanvas::Fill(const screens::Rect& area, screens::Colour colour) {
  if (!painter_.isActive() || area.Empty()) return;
  painter_.fillRect(QRect(area.left, area.top, area.width, area.height), ToQColor(colour));
}

void ComposeScreen(SkinPresenter& presenter, const QString& skinFolder, const char* background,
                   const std::function<void(screens::Canvas&)>& paint) {
  SkinFrame frame = BeginSkinFrame(presenter, skinFolder, QString::fromUtf8(background));
  QtCanvas canvas(frame.dc(), skinFolder);
  // The canvas refers to the frame's painter, so all drawing has to happen before EndSkinFrame
  // ends it.
  paint(canvas);
  EndSkinFrame(frame);
}

}  // namespace velmora::gui

/*
 * Cuts one picture into equal frames at construction; afterwards it only computes a frame's
 * rectangle and copies it. Both go through the frame count, so a null picture, which leaves it at
 * 0, yields no rectangle and no drawing.
 */
#include "gui/qt/ui/bitmap_strip.h"

#include "gui/qt/ui/skin_draw.h"
#include "gui/qt/ui/skin_resources.h"

namespace velmora::gui {

BitmapStrip::BitmapStrip(int resourceId, int frameWidth, int frameHeight)
    : bitmap_(LoadBitmapResource(resourceId)) {
  Cut(frameWidth, frameHeight);
}

BitmapStrip::BitmapStrip(QImage bitmap, int frameWidth, int frameHeight) : bitmap_(std::move(bitmap)) {
  Cut(frameWidth, frameHeight);
}

void BitmapStrip::Cut(int frameWidth, int frameHeight) {
  if (bitmap_.isNull()) return;
  vertical_ = bitmap_.width() < bitmap_.height();
  frameWidth_ = frameWidth > 0 ? frameWidth : bitmap_.width();
  frameHeight_ = frameHeight > 0 ? frameHeight : bitmap_.height();
  // Integer division drops an incomplete last frame: 50 pixels cut 15 wide give 3 frames.
  frameCount_ = vertical_ ? bitmap_.height() / frameHeight_ : bitmap_.width() / frameWidth_;
}

std::optional<QRect> BitmapStrip::FrameRect(int i) const {
  if (i < 0 || i >= frameCount_) return std::nullopt;
  const QPoint topLeft = vertical_ ? QPoint(0, i * frameHeight_) : QPoint(i * frameWidth_, 0);
  return QRect(topLeft, QSize(frameWidth_, frameHeight_));
}

bool BitmapStrip::Draw(int i, QPainter& dc) const {
  const auto frame = FrameRect(i);
  if (!frame || !dc.isActive()) return false;
  CopySkinPixels(dc, origin_, bitmap_, *frame);
  return true;
}

}  // namespace velmora::gui

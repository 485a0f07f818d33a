#pragma once
// A bitmap resource cut into equal frames (the faces of a bitmap button, a slider track). Frames
// are stacked top to bottom when the bitmap is narrower than it is tall, otherwise left to right.
#include <optional>

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

namespace velmora::gui {

class BitmapStrip {
 public:
  // Loads bitmap resource resourceId; a frame width or height of 0 means the bitmap's. A missing
  // resource gives a strip of zero frames, which draws nothing.
  explicit BitmapStrip(int resourceId, int frameWidth = 0, int frameHeight = 0);
  // The same from a picture already in memory.
  explicit BitmapStrip(QImage bitmap, int frameWidth = 0, int frameHeight = 0);

  int frameCount() const { return frameCount_; }
  int frameWidth() const { return frameWidth_; }
  int frameHeight() const { return frameHeight_; }
  bool vertical() const { return vertical_; }
  QSize bitmapSize() const { return bitmap_.size(); }
  const QImage& bitmap() const { return bitmap_; }

  // Where Draw puts a frame in the target; (0, 0) unless changed.
  QPoint origin() const { return origin_; }
  void setOrigin(QPoint origin) { origin_ = origin; }

  // The rectangle of frame i inside the bitmap; nothing when i is not a frame.
  std::optional<QRect> FrameRect(int i) const;
  // Copies frame i (plain source copy) to origin() of dc; false when i is not a frame or dc is
  // not active.
  bool Draw(int i, QPainter& dc) const;

 private:
  void Cut(int frameWidth, int frameHeight);

  QImage bitmap_;
  int frameCount_ = 0;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  bool vertical_ = false;
  QPoint origin_;
};

}  // namespace velmora::gui

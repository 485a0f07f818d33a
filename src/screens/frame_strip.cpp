/*
 * Cuts a picture into equal frames along one axis: the constructor settles direction, frame size
 * and count, and drawing relies on FrameRect to reject an index outside that count.
 */
#include "screens/frame_strip.h"

namespace velmora::screens {

FrameStrip::FrameStrip(Picture picture, Size pictureSize, int frameWidth, int frameHeight)
    : picture_(std::move(picture)) {
  if (pictureSize.Empty()) return;
  vertical_ = pictureSize.width < pictureSize.height;
  frameSize_ = {frameWidth > 0 ? frameWidth : pictureSize.width, frameHeight > 0 ? frameHeight : pictureSize.height};
  // Whole frames only: a height of 100 with frames of 30 gives 3, and the last 10 rows are unused.
  frameCount_ = vertical_ ? pictureSize.height / frameSize_.height : pictureSize.width / frameSize_.width;
}

std::optional<Rect> FrameStrip::FrameRect(int i) const {
  if (i < 0 || i >= frameCount_) return std::nullopt;
  const Point topLeft = vertical_ ? Point{0, i * frameSize_.height} : Point{i * frameSize_.width, 0};
  return Rect{topLeft.x, topLeft.y, frameSize_.width, frameSize_.height};
}

bool FrameStrip::Draw(Canvas& canvas, int i, Point at) const {
  const auto frame = FrameRect(i);
  if (!frame) return false;
  canvas.DrawPicture(picture_, *frame, at);
  return true;
}

}  // namespace velmora::screens

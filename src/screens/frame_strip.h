#pragma once
// A picture cut into equal frames (the faces of an image button, a slider's thumb). Frames are
// stacked top to bottom when the picture is narrower than it is tall, otherwise left to right.
#include <optional>

#include "screens/canvas.h"

namespace velmora::screens {

class FrameStrip {
 public:
  FrameStrip() = default;
  // A frame width or height of 0 means the picture's. An empty picture size gives no frames.
  FrameStrip(Picture picture, Size pictureSize, int frameWidth = 0, int frameHeight = 0);

  const Picture& picture() const { return picture_; }
  int frameCount() const { return frameCount_; }
  Size frameSize() const { return frameSize_; }
  bool vertical() const { return vertical_; }

  // The rectangle of frame i inside the picture; nothing when i is not a frame.
  std::optional<Rect> FrameRect(int i) const;
  // Draws frame i at `at`; false when i is not a frame.
  bool Draw(Canvas& canvas, int i, Point at) const;

 private:
  Picture picture_;
  Size frameSize_;
  int frameCount_ = 0;
  bool vertical_ = false;
};

}  // namespace velmora::screens

/*
 * Converts between slider values and pixels, and turns presses and drags into value changes. The
 * value is the only stored position: both thumb rectangles are computed from it, and a press
 * records where the thumb is held so that later moves can work back from the pointer to a value.
 * Painting uses the same rectangle as the hit test.
 */
#include "screens/bitmap_slider.h"

#include <algorithm>

namespace velmora::screens {

int SliderOffsetForValue(int minimum, int maximum, int value, int span) {
  if (span <= 0 || value < minimum || maximum <= minimum) return 0;
  if (value > maximum) return span;
  const long long range = static_cast<long long>(maximum) - minimum;
  const long long p = static_cast<long long>(value) - minimum;
  // Adding half the divisor before dividing rounds to nearest: value 2 in 0..3 over 100 pixels
  // gives (400 + 3) / 6 = 67.
  return static_cast<int>((2 * p * span + range) / (2 * range));  // p * span / range, rounded
}

int SliderValueForOffset(int minimum, int maximum, int offset, int span) {
  if (span <= 0 || offset <= 0) return minimum;
  if (offset >= span) return maximum;
  const long long range = static_cast<long long>(maximum) - minimum;
  return minimum + static_cast<int>((2 * static_cast<long long>(offset) * range + span) / (2LL * span));
}

void BitmapSlider::SetRange(int minimum, int maximum) {
  minimum_ = minimum;
  // A maximum below the minimum is raised to it, because std::clamp needs ordered bounds.
  maximum_ = std::max(minimum, maximum);
  SetValue(value_);
}

bool BitmapSlider::SetValue(int value) {
  const int clamped = std::clamp(value, minimum_, maximum_);
  if (clamped == value_) return false;
  value_ = clamped;
  return true;
}

Rect BitmapSlider::ChannelRect() const {
  return {kChannelInset, 0, std::max(size_.width - kChannelInset, kThumbWidth), size_.height};
}

Rect BitmapSlider::ThumbRect() const {
  const Rect channel = ChannelRect();
  const int offset = SliderOffsetForValue(minimum_, maximum_, value_, channel.width - kThumbWidth);
  return {channel.left + offset, 0, kThumbWidth, size_.height};
}

Rect BitmapSlider::PaintedThumbRect() const { return ThumbRect().Moved(-kThumbShift, 0); }

int BitmapSlider::ValueForClick(int x) const {
  const Rect channel = ChannelRect();
  const long long range = static_cast<long long>(maximum_) - minimum_;
  const long long offset = x - channel.left;
  const long long width = std::max(channel.width, 1);
  // At width 210 and range 10, offset 10 gives 100 / 210 = 0 and stays 0, since 200 < 210; offset
  // 11 leaves 110, and 220 >= 210 makes it 1.
  long long value = range * offset / width;  // truncated toward zero
  // Round half up: the remainder is at least half the width.
  if (2 * (range * offset - value * width) >= width) ++value;
  return static_cast<int>(value);
}

int BitmapSlider::ValueForPaintedThumbLeft(int left) const {
  const Rect channel = ChannelRect();
  const int span = std::max(channel.width - kThumbWidth, 1);
  return SliderValueForOffset(minimum_, maximum_, left + kThumbShift - channel.left, span);
}

bool BitmapSlider::LeftPressed(Point at) {
  bool changed = false;
  if (!PaintedThumbRect().Contains(at)) changed = SetValue(ValueForClick(at.x));
  // Measured after the possible jump, so the next move continues from the thumb's new place rather
  // than its old one.
  grab_ = at.x - PaintedThumbRect().left;
  return changed;
}

bool BitmapSlider::PointerMoved(Point at) {
  if (!grab_) return false;
  return SetValue(ValueForPaintedThumbLeft(at.x - *grab_));
}

void BitmapSlider::LeftReleased() { grab_.reset(); }

void BitmapSlider::Paint(Canvas& canvas, Point origin, int thumbDrop, int nudge) const {
  const int x = PaintedThumbRect().left + nudge;
  if (x > 0) canvas.DrawPicture(Picture::Resource(kFilledTrackPicture), {0, 0, x, size_.height}, origin);
  const int rest = size_.width - x;
  if (rest > 0) {
    canvas.DrawPicture(Picture::Resource(kEmptyTrackPicture), {x, 0, rest, size_.height}, {origin.x + x, origin.y});
  }
  // Drawn last, because the thumb covers the seam where the two tracks meet at x.
  canvas.DrawPicture(Picture::SkinFile("Thumb.png"), {0, 0, kThumbWidth, kThumbHeight},
                     {origin.x + x, origin.y + thumbDrop + 1});
}

}  // namespace velmora::screens

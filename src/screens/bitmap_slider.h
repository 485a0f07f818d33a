#pragma once
// The geometry of the skinned horizontal slider: a strip 220 x 17 whose filled track (picture
// 140) runs left of the thumb and whose empty track (picture 139) runs right of it, with a
// 15 x 14 piece of "Thumb.png" as the thumb.
//
// The channel starts kChannelInset pixels from the left edge and runs to the right edge; the
// thumb is kThumbWidth pixels wide and travels along it. The painted thumb lies kThumbShift
// pixels left of that thumb, so it runs from x 0 to width - kThumbWidth - kChannelInset.
//
// A press on the painted thumb grabs it where it was pressed; a press anywhere else on the track
// first moves the slider to the step nearest the press (exact halves round up) and grabs the thumb
// there. Either way the thumb then follows the pointer until the button is released.
// All coordinates are the slider's own (0, 0 at its top-left corner).
#include <optional>

#include "screens/canvas.h"

namespace velmora::screens {

// Where a handle of a slider `span` pixels long sits for `value`, and back (rounded to nearest).
int SliderOffsetForValue(int minimum, int maximum, int value, int span);
int SliderValueForOffset(int minimum, int maximum, int offset, int span);

class BitmapSlider {
 public:
  static constexpr int kThumbWidth = 15;
  static constexpr int kThumbHeight = 14;
  static constexpr int kChannelInset = 10;
  static constexpr int kThumbShift = 10;
  static constexpr int kEmptyTrackPicture = 139;
  static constexpr int kFilledTrackPicture = 140;

  BitmapSlider(Size size, int minimum, int maximum) : size_(size), minimum_(minimum), maximum_(maximum) {}

  Size size() const { return size_; }
  void SetSize(Size size) { size_ = size; }
  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }
  void SetRange(int minimum, int maximum);
  int value() const { return value_; }
  // Clamped to the range; true when the value changed.
  bool SetValue(int value);

  Rect ChannelRect() const;
  Rect ThumbRect() const;         // the slider's own thumb
  Rect PaintedThumbRect() const;  // where the thumb picture goes (the slider's whole height)
  // The value a click at x selects, before clamping: range * offset / channel width, rounded half
  // up, offset measured from the channel's start.
  int ValueForClick(int x) const;
  // The value whose painted thumb starts nearest to x = left (clamped to the range).
  int ValueForPaintedThumbLeft(int left) const;

  // The left button pressed, moved (held) or released at a point; true when the value changed.
  bool LeftPressed(Point at);
  bool PointerMoved(Point at);
  void LeftReleased();
  bool dragging() const { return grab_.has_value(); }

  // Draws the tracks at `origin` (the slider's top-left corner in the owner's picture) and the
  // thumb, thumbDrop pixels lower than the track's top plus one; `nudge` moves the thumb (and the
  // end of the filled track) that many pixels right of its place.
  void Paint(Canvas& canvas, Point origin, int thumbDrop, int nudge = 0) const;

 private:
  Size size_;
  int minimum_ = 0;
  int maximum_ = 0;
  int value_ = 0;
  std::optional<int> grab_;  // the pointer's distance from the painted thumb's left edge
};

}  // namespace velmora::screens

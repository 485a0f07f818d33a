// The skinned slider: where a click puts it, how a drag follows the pointer, where its thumb is
// painted, and what it draws.
#include <gtest/gtest.h>

#include "recording_canvas.h"
#include "screens/bitmap_slider.h"

namespace velmora::screens {
namespace {

// Every test uses one slider 220 pixels wide. Taking off the channel inset leaves 210 pixels of
// channel, and the expected values below are worked out from that width.
constexpr Size kSize{220, 17};
constexpr int kChannelStart = BitmapSlider::kChannelInset;
constexpr int kChannelWidth = 220 - BitmapSlider::kChannelInset;

BitmapSlider Slider(int maximum, int value) {
  BitmapSlider slider(kSize, 0, maximum);
  slider.SetValue(value);
  return slider;
}

TEST(BitmapSlider, AClickMovesToTheNearestStep) {
  struct Case {
    const char* name;
    int maximum, start, offset, expected;  // offset from the channel start
  };
  const Case cases[] = {
      // Report rate 0..3: 70 pixels a step.
      {"exact half rounds up", 3, 0, 35, 1},
      {"just below the half", 3, 0, 34, 0},
      {"one and a half", 3, 3, 105, 2},
      {"channel start", 3, 2, 0, 0},
      {"left of the channel clamps to 0", 3, 2, -8, 0},
      {"right end", 3, 0, kChannelWidth - 1, 3},
      // Speed 0..9 and brightness 0..50.
      {"speed middle of the channel", 9, 0, 105, 5},
      {"speed just under the half of step 4", 9, 9, 104, 4},
      {"brightness exact step", 50, 0, 21, 5},
      {"brightness half step", 50, 0, 23, 5},
      {"brightness over the half", 50, 50, 24, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BitmapSlider slider = Slider(c.maximum, c.start);
    slider.LeftPressed({kChannelStart + c.offset, 8});
    slider.LeftReleased();
    EXPECT_EQ(slider.value(), c.expected);
  }
}

// A press on the painted thumb keeps the value, and a press elsewhere on the track jumps there
// first. The drag then counts in the thumb's own travel of 210 - 15 = 195 pixels, which is 3.9 a
// step here, so 78 pixels add 20 wherever the thumb was grabbed. The click's 4.2 pixels a step
// would end at 29 instead of 30.
TEST(BitmapSlider, ADragFollowsThePointerFromWhereItGrabbed) {
  struct Case {
    const char* name;
    int start, pressX, dragBy, afterPress, afterDrag;
  };
  // Brightness 0..50; at 10 the painted thumb spans 39..53 (the slider's own lies 10 pixels right).
  const Case cases[] = {
      {"left end of the painted thumb", 10, 39, 78, 10, 30},
      {"middle of the painted thumb", 10, 46, 78, 10, 30},
      {"right end of the painted thumb", 10, 53, 78, 10, 30},
      {"dragged past the left end", 10, 40, -100, 10, 0},
      {"track press, then dragged", 40, 52, 39, 10, 20},
      {"track press right of the thumb", 0, 115, 0, 25, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BitmapSlider slider = Slider(50, c.start);
    slider.LeftPressed({c.pressX, 8});
    EXPECT_EQ(slider.value(), c.afterPress);
    EXPECT_TRUE(slider.dragging());
    // In the track press case the press at 52 lies 42 pixels into the channel, giving 42 * 50 /
    // 210 = 10, and the move by 39 pixels adds 10 more.
    slider.PointerMoved({c.pressX + c.dragBy, 8});
    slider.LeftReleased();
    EXPECT_EQ(slider.value(), c.afterDrag);
    EXPECT_FALSE(slider.dragging());
    EXPECT_FALSE(slider.PointerMoved({0, 8})) << "no drag after the release";
  }
}

TEST(BitmapSlider, ThePaintedThumbRunsAlongTheTrack) {
  // The thumb's left edge stops here so that its 15 pixels still end inside the channel. Report
  // rate 1 of 3 therefore sits at 195 / 3 = 65.
  const int last = kChannelWidth - BitmapSlider::kThumbWidth;  // 195
  struct Case {
    const char* name;
    int maximum, value, thumbX;
  };
  const Case cases[] = {{"report rate 0", 3, 0, 0},
                        {"report rate 1", 3, 1, 65},
                        {"report rate 3", 3, 3, last},
                        {"brightness 50", 50, 50, last},
                        {"speed 0", 9, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Slider(c.maximum, c.value).PaintedThumbRect().left, c.thumbX);
  }
}

TEST(BitmapSlider, ValuesStayInTheRange) {
  BitmapSlider slider = Slider(3, 2);
  // SetValue clamps first and then returns whether the stored value changed: 9 becomes 3 and
  // counts as a change from 2, while setting 3 again does not.
  EXPECT_TRUE(slider.SetValue(9));
  EXPECT_EQ(slider.value(), 3);
  EXPECT_FALSE(slider.SetValue(3));
  // Narrowing the range pulls the stored value in with it, from 3 down to 1.
  slider.SetRange(0, 1);
  EXPECT_EQ(slider.value(), 1);
}

TEST(BitmapSlider, PaintSplitsTheTrackAtTheThumb) {
  const BitmapSlider slider = Slider(3, 1);  // painted thumb at 65
  test::RecordingCanvas canvas;
  // The order matters: both track parts come first and the thumb is painted over their seam. The
  // parts' widths, 65 and 155, add up to the full 220, so no column is missed or drawn twice.
  slider.Paint(canvas, {28, 20}, 2);
  const auto pictures = canvas.Pictures();
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_EQ(pictures[0].picture, Picture::Resource(BitmapSlider::kFilledTrackPicture));
  EXPECT_EQ(pictures[0].source, (Rect{0, 0, 65, 17}));
  EXPECT_EQ(pictures[0].at, (Point{28, 20}));
  EXPECT_EQ(pictures[1].picture, Picture::Resource(BitmapSlider::kEmptyTrackPicture));
  EXPECT_EQ(pictures[1].source, (Rect{65, 0, 155, 17}));
  EXPECT_EQ(pictures[1].at, (Point{28 + 65, 20}));
  EXPECT_EQ(pictures[2].picture, Picture::SkinFile("Thumb.png"));
  EXPECT_EQ(pictures[2].source, (Rect{0, 0, 15, 14}));
  EXPECT_EQ(pictures[2].at, (Point{28 + 65, 20 + 2 + 1}));
}

// At value 0 the filled part would be 0 pixels wide, so it is left out instead of being drawn
// empty, and the empty track becomes the first picture.
TEST(BitmapSlider, AtTheLeftEndOnlyTheEmptyTrackAndTheThumbAreDrawn) {
  test::RecordingCanvas canvas;
  Slider(9, 0).Paint(canvas, {0, 0}, 0);
  const auto pictures = canvas.Pictures();
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0].picture, Picture::Resource(BitmapSlider::kEmptyTrackPicture));
}

}  // namespace
}  // namespace velmora::screens

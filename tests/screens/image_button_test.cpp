// The picture button: which frame shows on hover, press, release and leave for strips of one,
// two and three frames, toggling, when the click is announced, and how a strip is cut.
#include <gtest/gtest.h>

#include "recording_canvas.h"
#include "screens/frame_strip.h"
#include "screens/image_button.h"

namespace velmora::screens {
namespace {

// Frame 0 is the normal face, 1 the hot one and 2 the pressed one. A strip with fewer frames falls
// back to what it has: with two, a press shows frame 0 again, and with one, the face stays at 0
// throughout.
TEST(ImageButton, FaceFollowsThePointer) {
  struct Case {
    const char* name;
    int frames, hover, pressed, released, left;
  };
  const Case cases[] = {
      {"one frame never changes", 1, 0, 0, 0, 0},
      {"two frames: hot on hover, normal when pressed", 2, 1, 0, 1, 0},
      {"three frames: pressed face", 3, 1, 2, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImageButton button(c.frames);
    button.PointerEntered();
    EXPECT_EQ(button.frame(), c.hover);
    button.LeftPressed();
    EXPECT_EQ(button.frame(), c.pressed);
    button.LeftReleased();
    EXPECT_EQ(button.frame(), c.released);
    button.PointerLeft();
    EXPECT_EQ(button.frame(), c.left);
  }
}

// The checked state flips on the press, not on the release. While checked, the button holds frame
// 2 through release, enter and leave; the second press returns it to frame 0 at once.
TEST(ImageButton, AToggleStaysCheckedUntilPressedAgain) {
  ImageButton button(3);
  button.SetToggle(true);
  button.LeftPressed();
  EXPECT_TRUE(button.checked());
  button.LeftReleased();
  EXPECT_EQ(button.frame(), 2) << "a checked button keeps its face on release";
  button.PointerEntered();
  EXPECT_EQ(button.frame(), 2);
  button.PointerLeft();
  EXPECT_EQ(button.frame(), 2);
  button.LeftPressed();
  EXPECT_FALSE(button.checked());
  EXPECT_EQ(button.frame(), 0);
}

// The return values of LeftPressed and LeftReleased tell the owner whether this event is the
// click, so exactly one of the pair returns true in either mode.
TEST(ImageButton, TheClickComesOnReleaseOrOnPress) {
  ImageButton button(3);
  EXPECT_FALSE(button.LeftPressed());
  EXPECT_TRUE(button.LeftReleased());
  button.SetClickOnPress(true);
  EXPECT_TRUE(button.LeftPressed());
  EXPECT_FALSE(button.LeftReleased());
}

TEST(FrameStrip, IsCutIntoFramesAlongItsLongerSide) {
  // A frame extent of 0 means the strip's full extent in that direction: 24 by 6 with width 8
  // gives three frames of 8 by 6.
  const FrameStrip horizontal(Picture::Resource(1), {24, 6}, 8, 0);
  EXPECT_EQ(horizontal.frameCount(), 3);
  EXPECT_FALSE(horizontal.vertical());
  EXPECT_EQ(*horizontal.FrameRect(2), (Rect{16, 0, 8, 6}));
  // An index outside 0..frameCount - 1 yields no rectangle, so callers have to check the result
  // before dereferencing it.
  EXPECT_FALSE(horizontal.FrameRect(3));
  EXPECT_FALSE(horizontal.FrameRect(-1));

  const FrameStrip vertical(Picture::Resource(1), {6, 24}, 0, 8);
  EXPECT_TRUE(vertical.vertical());
  EXPECT_EQ(vertical.frameCount(), 3);
  EXPECT_EQ(*vertical.FrameRect(1), (Rect{0, 8, 6, 8}));

  // Without a frame size the whole picture is the single frame.
  const FrameStrip whole(Picture::Resource(1), {16, 6});
  EXPECT_EQ(whole.frameCount(), 1);
  EXPECT_EQ(whole.frameSize().width, 16);

  // A picture of empty size has no frames, and Draw then returns false and leaves the canvas
  // untouched.
  const FrameStrip missing(Picture::Resource(99999), {});
  EXPECT_EQ(missing.frameCount(), 0);
  test::RecordingCanvas canvas;
  EXPECT_FALSE(missing.Draw(canvas, 0, {0, 0}));
  EXPECT_TRUE(canvas.drawn.empty());
}

TEST(FrameStrip, DrawsItsFrameAtThePoint) {
  const FrameStrip strip(Picture::SkinFile("Config/Close.png"), {24, 6}, 8, 6);
  test::RecordingCanvas canvas;
  ASSERT_TRUE(strip.Draw(canvas, 1, {2, 1}));
  const auto pictures = canvas.Pictures();
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].picture, Picture::SkinFile("Config/Close.png"));
  // Frame 1 starts one frame width into the strip, at x 8, whatever point it is drawn to.
  EXPECT_EQ(pictures[0].source, (Rect{8, 0, 8, 6}));
  EXPECT_EQ(pictures[0].at, (Point{2, 1}));
}

}  // namespace
}  // namespace velmora::screens

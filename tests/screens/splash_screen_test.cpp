// The splash: its picture at the window's corner, and the tick that closes it.
#include <gtest/gtest.h>

#include "recording_canvas.h"
#include "screens/splash/splash_screen.h"

namespace velmora::screens {
namespace {

TEST(SplashScreen, ClosesAtTheFiftySecondTickOfItsTimerAndKeepsCounting) {
  SplashScreen splash;
  int closedAt = 0;
  for (int tick = 1; tick <= 60 && closedAt == 0; ++tick) {
    if (splash.Tick()) closedAt = tick;
  }
  EXPECT_EQ(closedAt, 52);  // about a second: 52 ticks of 20 ms
  EXPECT_EQ(splash.Ticks(), 52);
}

TEST(SplashScreen, DrawsItsPictureWholeAtTheCornerAndIsHiddenWithoutIt) {
  SplashScreen splash;
  test::RecordingCanvas canvas;
  canvas.skinFileSizes = {{"SplashScreen.png", {480, 270}}};
  splash.Paint(canvas);
  ASSERT_EQ(canvas.Pictures().size(), 1u);
  EXPECT_EQ(canvas.Pictures()[0].source, (Rect{0, 0, 480, 270}));
  EXPECT_EQ(canvas.Pictures()[0].at, (Point{0, 0}));
  EXPECT_TRUE(SplashScreen::Shown({480, 270}));
  EXPECT_FALSE(SplashScreen::Shown({}));
}

}  // namespace
}  // namespace velmora::screens

#pragma once
// The splash shown for about a second while the main window starts: one borderless picture at its
// own size, closing itself at the 52nd tick of a 20 ms timer. One instance serves the whole run;
// its tick count is never reset.
#include "screens/canvas.h"

namespace velmora::screens {

inline constexpr char kSplashPicture[] = "SplashScreen.png";  // in the skin folder
inline constexpr int kSplashTickMilliseconds = 20;

class SplashScreen {
 public:
  // The window takes the picture's size. Without its picture the splash shows nothing but still
  // keeps its time.
  static bool Shown(Size pictureSize) { return !pictureSize.Empty(); }

  void Paint(Canvas& canvas) const { canvas.DrawWholePicture(Picture::SkinFile(kSplashPicture), {0, 0}); }
  // One timer tick; true when the splash closes at this one.
  bool Tick() { return ticks_++ > kLastTickShown; }
  int Ticks() const { return ticks_; }

 private:
  static constexpr int kLastTickShown = 50;  // the tick after the one that finds more than this closes
  int ticks_ = 0;
};

}  // namespace velmora::screens

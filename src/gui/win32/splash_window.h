#pragma once
// The splash on Windows: the screens' SplashScreen in a borderless window of its picture's size,
// centred, run modally until the screen's ticks close it.
#include <filesystem>

#include "gui/win32/back_buffer.h"
#include "gui/win32/skin_fonts.h"
#include "gui/win32/skin_pictures.h"
#include "gui/win32/window.h"
#include "screens/splash/splash_screen.h"

namespace velmora::win32 {

class SplashWindow final : public Window {
 public:
  explicit SplashWindow(const std::filesystem::path& skinFolder) : pictures_(skinFolder) {}
  // Shows the splash (nothing to see without its picture, but its time is kept) and returns when
  // it closes.
  void Run();

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  SkinPictures pictures_;
  SkinFonts fonts_;
  BackBuffer buffer_;
  screens::SplashScreen screen_;
  bool closed_ = false;
};

}  // namespace velmora::win32

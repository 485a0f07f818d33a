/*
 * Paints the splash once into a back buffer and then runs its own message loop until the screen's
 * ticks end it. The timer's action and the loop share closed_: each tick arrives as a message of
 * this loop, so the one that sets the flag also wakes the loop to see it.
 */
#include "gui/win32/splash_window.h"

#include "gui/win32/gdi_canvas.h"

namespace velmora::win32 {

namespace {

constexpr UINT_PTR kTickTimer = 1;

}  // namespace

void SplashWindow::Run() {
  const DecodedPicture* picture = pictures_.Get(screens::Picture::SkinFile(screens::kSplashPicture));
  const screens::Size size = picture ? screens::Size{picture->width, picture->height} : screens::Size{};
  const bool shown = screens::SplashScreen::Shown(size);
  // Even with nothing to show a window is made, 1 by 1 and left hidden, because the timer needs
  // one to run on.
  if (!CreateTopLevel(L"VelmoraSplash", L"", WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, shown ? size.width : 1,
                      shown ? size.height : 1)) {
    return;
  }
  if (shown) {
    buffer_.Resize(size);
    GdiCanvas canvas(buffer_, pictures_, fonts_);
    screen_.Paint(canvas);
    GdiFlush();
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    SetWindowPos(handle(), HWND_TOPMOST, work.left + (work.right - work.left - size.width) / 2,
                 work.top + (work.bottom - work.top - size.height) / 2, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  }
  StartTimer(kTickTimer, screens::kSplashTickMilliseconds, [this] {
    if (screen_.Tick()) closed_ = true;
  }, true);
  MSG message;
  while (!closed_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // The timer goes first: StopTimer needs the handle, which DestroyWindow clears by way of
  // WM_NCDESTROY.
  StopTimer(kTickTimer);
  DestroyWindow(handle());
}

LRESULT SplashWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const std::optional<LRESULT> painted = buffer_.HandlePaint(handle(), message)) return *painted;
  switch (message) {
    default:
      return DefaultHandling(message, wParam, lParam);
  }
}

}  // namespace velmora::win32

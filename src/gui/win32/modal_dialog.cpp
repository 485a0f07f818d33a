/*
 * Pumps messages while a dialog's flag stays true, and composes a dialog's picture off screen for
 * its next paint message.
 */
#include "gui/win32/modal_dialog.h"

#include "gui/win32/gdi_canvas.h"

namespace velmora::win32 {

void RunModalLoop(const bool& open) {
  MSG message;
  while (open) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      // GetMessageW has already taken WM_QUIT off the queue, so it is posted again with its exit
      // code. An error (-1) just ends this loop.
      if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void PaintDialog(HWND window, BackBuffer& buffer, SkinPictures& pictures, SkinFonts& fonts,
                 const screens::Picture& background, const std::function<void(screens::Canvas&)>& paint) {
  if (!window) return;
  GdiCanvas canvas(buffer, pictures, fonts);
  const screens::Size size = buffer.size();
  canvas.Fill({0, 0, size.width, size.height}, {});
  canvas.DrawWholePicture(background, {0, 0});
  paint(canvas);
  GdiFlush();
  InvalidateRect(window, nullptr, FALSE);
}

}  // namespace velmora::win32

/*
 * Keeps a window under the pointer by storing the cursor's offset from the window's top-left
 * corner in screen coordinates and subtracting it from each later cursor position, so the offset
 * has to be anchored before the window follows.
 */
#include "gui/win32/window_drag.h"

namespace velmora::win32 {

void WindowDrag::Anchor(HWND window) {
  POINT cursor{};
  GetCursorPos(&cursor);
  RECT frame{};
  GetWindowRect(window, &frame);
  anchor_ = POINT{cursor.x - frame.left, cursor.y - frame.top};
}

void WindowDrag::Follow(HWND window) {
  active_ = true;
  POINT cursor{};
  GetCursorPos(&cursor);
  SetWindowPos(window, nullptr, cursor.x - anchor_.x, cursor.y - anchor_.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool WindowDrag::Move(HWND window, WPARAM keys) {
  if (!active_) return false;
  if (keys & MK_LBUTTON) {
    Follow(window);
    return true;
  }
  active_ = false;
  return false;
}

}  // namespace velmora::win32

#pragma once
// A captionless window moved by a drag on its own picture: the window follows the pointer itself
// while the button is held (the press holds the capture, so every move comes to it), the same drag
// on every system, with no move loop of the system's.
#include "gui/win32/windows_api.h"

namespace velmora::win32 {

class WindowDrag {
 public:
  // Keeps the pointer's place in the window; the drag starts with Start or the first Follow.
  void Anchor(HWND window);
  void Start(HWND window) {
    Anchor(window);
    active_ = true;
  }
  // Moves the window so that the pointer is at its anchor again.
  void Follow(HWND window);
  // A pointer move: while a drag runs and the button is held, the window follows (true). A move
  // without the button ends the drag (its release was missed).
  bool Move(HWND window, WPARAM keys);
  // The button's release: true when it ended a drag (then it is no click).
  bool End() {
    const bool was = active_;
    active_ = false;
    return was;
  }
  bool active() const { return active_; }

 private:
  POINT anchor_{};
  bool active_ = false;
};

}  // namespace velmora::win32

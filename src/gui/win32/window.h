#pragma once
// A thin owner of one top-level window: registers its class once, creates the window with this
// object in GWLP_USERDATA and hands every message to HandleMessage. It also tracks the pointer's
// leaving (TrackMouseEvent, re-armed at the first move after each leave) and runs timers as
// functions. Subclasses handle what they need and pass the rest to DefaultHandling.
#include "gui/win32/windows_api.h"

#include <functional>
#include <map>
#include <string>

namespace velmora::win32 {

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  HWND handle() const { return handle_; }

  // Runs `action` after `milliseconds`, once or (repeat) until StopTimer; a timer of the same id
  // is replaced.
  void StartTimer(UINT_PTR id, unsigned milliseconds, std::function<void()> action, bool repeat = false);
  void StopTimer(UINT_PTR id);

 protected:
  // Creates the window of class `className` (registered here with the arrow pointer and no
  // background brush: the window paints all of itself).
  bool CreateTopLevel(const wchar_t* className, const std::wstring& title, DWORD style, DWORD extendedStyle,
                      int width, int height, HWND owner = nullptr);
  // Creates a child window of class `className` (registered here as above, with `classStyle`:
  // CS_DBLCLKS for double clicks) over `place` of its parent's client area.
  bool CreateChild(const wchar_t* className, HWND parent, const RECT& place, DWORD style, UINT classStyle = 0);
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam);
  // The pointer left the client area (WM_MOUSELEAVE, after a move inside it).
  virtual void OnPointerLeft() {}

 private:
  static bool RegisterOnce(const wchar_t* className, UINT classStyle);
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  struct Timer {
    std::function<void()> action;
    bool repeat = false;
  };

  HWND handle_ = nullptr;
  bool trackingLeave_ = false;
  std::map<UINT_PTR, Timer> timers_;
};

}  // namespace velmora::win32

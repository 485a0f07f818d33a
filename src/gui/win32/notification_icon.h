#pragma once
// The program's icon in the notification area: a double-click asks for the main window, its
// right-click menu offers "退出", and it carries the no-keyboard warning balloon. When the shell
// has no notification area the icon is not available and the caller keeps the window reachable.
#include <functional>

#include "gui/win32/windows_api.h"

namespace velmora::win32 {

class NotificationIcon {
 public:
  // What the icon sends its window (handled by Handle).
  static constexpr UINT kIconMessage = WM_APP + 2;

  struct Handlers {
    std::function<void()> doubleClicked;
    std::function<void()> exitChosen;
  };

  NotificationIcon(HWND window, Handlers handlers);
  NotificationIcon(const NotificationIcon&) = delete;
  NotificationIcon& operator=(const NotificationIcon&) = delete;
  ~NotificationIcon();

  // Puts the icon in the notification area; false when the shell took none.
  bool Add(HICON icon);
  void Remove();
  bool available() const { return shown_; }

  // The balloon "系统没有检测到游戏键盘！" titled "Warning" at the icon.
  void ShowNoKeyboardWarning();

  // A message to the icon's window: the icon's own (kIconMessage) or the shell started again
  // (the icon is put back). True when it was one of these.
  bool Handle(UINT message, LPARAM lParam);

 private:
  NOTIFYICONDATAW Data(UINT flags) const;
  void ShowMenu();

  HWND window_;
  Handlers handlers_;
  HICON icon_ = nullptr;
  bool shown_ = false;
  UINT taskbarCreated_;
};

}  // namespace velmora::win32

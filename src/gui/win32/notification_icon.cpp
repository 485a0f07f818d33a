/*
 * Puts one icon in the notification area and turns the mouse messages reported for it into the
 * double-click and exit handlers. Its calls to the shell identify the icon by the window and
 * kIconId that Data fills in, and shown_ records whether it was added. The window has to pass its
 * messages to Handle, which also restores the icon after Explorer restarts.
 */
#include "gui/win32/notification_icon.h"

#include <cwchar>

#include "gui/win32/wide_text.h"
#include "screens/program/notification_area.h"
#include "screens/program/program_texts.h"
#include "screens/program_name.h"

namespace velmora::win32 {

namespace {

constexpr UINT kIconId = 1;
// Must not be 0, which TrackPopupMenu returns when nothing is chosen.
constexpr UINT kExitCommand = 1;

// N comes from the array itself, so each field is cut to its own length. wcsncpy adds no
// terminator when the text fills the space, so the last element is set by hand: 64 elements hold
// at most 63 characters.
template <std::size_t N>
void CopyText(wchar_t (&to)[N], const std::wstring& text) {
  std::wcsncpy(to, text.c_str(), N - 1);
  to[N - 1] = L'\0';
}

}  // namespace

NotificationIcon::NotificationIcon(HWND window, Handlers handlers)
    : window_(window), handlers_(std::move(handlers)), taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated")) {}

NotificationIcon::~NotificationIcon() { Remove(); }

NOTIFYICONDATAW NotificationIcon::Data(UINT flags) const {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = window_;
  data.uID = kIconId;
  data.uFlags = flags;
  return data;
}

bool NotificationIcon::Add(HICON icon) {
  // Kept so that Handle can add the icon again; the caller's icon handle must stay valid until
  // then.
  icon_ = icon;
  NOTIFYICONDATAW data = Data(NIF_ICON | NIF_MESSAGE | NIF_TIP);
  data.uCallbackMessage = kIconMessage;
  data.hIcon = icon;
  CopyText(data.szTip, Wide(screens::kProgramName));
  shown_ = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
  return shown_;
}

void NotificationIcon::Remove() {
  if (!shown_) return;
  NOTIFYICONDATAW data = Data(0);
  Shell_NotifyIconW(NIM_DELETE, &data);
  shown_ = false;
}

void NotificationIcon::ShowNoKeyboardWarning() {
  if (!shown_) return;
  NOTIFYICONDATAW data = Data(NIF_INFO);
  CopyText(data.szInfoTitle, Wide(screens::kNoKeyboardTitle));
  CopyText(data.szInfo, Wide(screens::kNoKeyboardText));
  data.dwInfoFlags = NIIF_INFO;
  Shell_NotifyIconW(NIM_MODIFY, &data);
}

bool NotificationIcon::Handle(UINT message, LPARAM lParam) {
  // The zero test matters when registration failed: 0 is also WM_NULL, which ShowMenu posts to
  // this window.
  if (message == taskbarCreated_ && taskbarCreated_ != 0) {
    // Explorer started again and lost every icon.
    if (shown_) {
      shown_ = false;
      Add(icon_);
    }
    return true;
  }
  if (message != kIconMessage) return false;
  switch (LOWORD(lParam)) {
    case WM_LBUTTONDBLCLK:
      if (handlers_.doubleClicked) handlers_.doubleClicked();
      break;
    case WM_RBUTTONUP:
    case WM_CONTEXTMENU:
      ShowMenu();
      break;
    default:
      break;
  }
  return true;
}

void NotificationIcon::ShowMenu() {
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, kExitCommand, Wide(screens::kExitMenuText).c_str());
  POINT at{};
  GetCursorPos(&at);
  // The window comes to the front first, or the menu would not close when the user clicks
  // elsewhere.
  SetForegroundWindow(window_);
  const auto chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_BOTTOMALIGN, at.x, at.y, 0, window_, nullptr));
  // The empty message makes the window's thread switch tasks, without which the next opening of
  // the menu may close at once.
  PostMessageW(window_, WM_NULL, 0, 0);
  DestroyMenu(menu);
  if (chosen == kExitCommand && handlers_.exitChosen) handlers_.exitChosen();
}

}  // namespace velmora::win32

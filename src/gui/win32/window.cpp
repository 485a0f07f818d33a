/*
 * Ties a window handle to a C++ object and routes its messages there. Creation passes the object's
 * pointer along, Procedure stores it in the window at WM_NCCREATE, and later messages find the
 * object through it. Procedure deals with pointer tracking, timers and the end of the window
 * itself and hands the rest to the virtual HandleMessage.
 */
#include "gui/win32/window.h"

namespace velmora::win32 {

Window::~Window() {
  if (handle_) {
    // The derived part of the object is already gone here; with the pointer cleared, the messages
    // DestroyWindow sends go to DefWindowProcW instead.
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
  }
}

bool Window::RegisterOnce(const wchar_t* className, UINT classStyle) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  // The class style counts on the first registration alone: a later call with the same name keeps
  // the existing class.
  if (GetClassInfoExW(instance, className, &windowClass)) return true;
  windowClass = {};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = classStyle;
  windowClass.lpfnWndProc = &Window::Procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                      GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
  windowClass.lpszClassName = className;
  return RegisterClassExW(&windowClass) != 0;
}

bool Window::CreateTopLevel(const wchar_t* className, const std::wstring& title, DWORD style, DWORD extendedStyle,
                            int width, int height, HWND owner) {
  if (!RegisterOnce(className, 0)) return false;
  handle_ = CreateWindowExW(extendedStyle, className, title.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, width,
                            height, owner, nullptr, GetModuleHandleW(nullptr), this);
  return handle_ != nullptr;
}

bool Window::CreateChild(const wchar_t* className, HWND parent, const RECT& place, DWORD style, UINT classStyle) {
  if (!RegisterOnce(className, classStyle)) return false;
  handle_ = CreateWindowExW(0, className, L"", style | WS_CHILD, place.left, place.top, place.right - place.left,
                            place.bottom - place.top, parent, nullptr, GetModuleHandleW(nullptr), this);
  return handle_ != nullptr;
}

LRESULT CALLBACK Window::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    // Set here, before CreateWindowExW returns, so that handlers running during creation can
    // already use the handle.
    self->handle_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Some messages, such as WM_GETMINMAXINFO, reach a top-level window before WM_NCCREATE, when no
  // object is stored yet.
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_MOUSEMOVE:
      // Windows reports leaving once per request, so tracking is asked for again on the first move
      // after each WM_MOUSELEAVE.
      if (!self->trackingLeave_) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window, 0};
        self->trackingLeave_ = TrackMouseEvent(&track) != FALSE;
      }
      break;
    case WM_MOUSELEAVE:
      self->trackingLeave_ = false;
      self->OnPointerLeft();
      return 0;
    case WM_TIMER:
      if (const auto it = self->timers_.find(wParam); it != self->timers_.end()) {
        // The action may replace or stop its own timer: it runs from a copy.
        const std::function<void()> action = it->second.action;
        // A single-shot timer stops before its action runs, so the action can start the same id
        // again without having it cancelled afterwards.
        if (!it->second.repeat) self->StopTimer(wParam);
        if (action) action();
        return 0;
      }
      break;
    case WM_NCDESTROY:
      // The last message of a window: clearing the handle keeps the destructor from destroying it
      // a second time.
      self->handle_ = nullptr;
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      return DefWindowProcW(window, message, wParam, lParam);
    default:
      break;
  }
  return self->HandleMessage(message, wParam, lParam);
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefaultHandling(message, wParam, lParam);
}

LRESULT Window::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(handle_, message, wParam, lParam);
}

void Window::StartTimer(UINT_PTR id, unsigned milliseconds, std::function<void()> action, bool repeat) {
  // Starting an id that is already running replaces its action and restarts its interval. The
  // window must exist, as WM_TIMER is delivered to its handle.
  timers_[id] = {std::move(action), repeat};
  SetTimer(handle_, id, milliseconds, nullptr);
}

void Window::StopTimer(UINT_PTR id) {
  KillTimer(handle_, id);
  timers_.erase(id);
}

}  // namespace velmora::win32

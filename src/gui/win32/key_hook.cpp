#include "gui/win32/key_hook.h"

#include "core/keymap/scan_codes.h"

namespace velmora::win32 {

namespace {

LRESULT CALLBACK LowLevelKeyboard(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto& event = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    const bool release = wParam == WM_KEYUP || wParam == WM_SYSKEYUP;
    if (ProgramKeyHook().Take(event, release)) return 1;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

KeyHook& ProgramKeyHook() {
  static KeyHook hook;
  return hook;
}

KeyHook::~KeyHook() {
  if (hook_) UnhookWindowsHookEx(hook_);
}

bool KeyHook::installhook(HWND window, int mode) {
  if (!window || !IsWindow(window)) return false;
  const auto wanted = mode == 1 ? screens::KeyHookMode::PressesAndReleases : screens::KeyHookMode::PressesOnly;
  if (owner_ == window) {
    filter_.SetMode(wanted);
    return true;
  }
  if (owner_) removehook();
  hook_ = SetWindowsHookExW(WH_KEYBOARD_LL, LowLevelKeyboard, GetModuleHandleW(nullptr), 0);
  if (!hook_) return false;
  owner_ = window;
  filter_.Start(wanted);
  return true;
}

void KeyHook::removehook() {
  if (!owner_) return;
  HWND const former = owner_;
  owner_ = nullptr;
  if (hook_) UnhookWindowsHookEx(hook_);
  hook_ = nullptr;
  if (IsWindow(former)) SendMessageW(former, kHookRemovedMessage, 0, 0);
}

bool KeyHook::Take(const KBDLLHOOKSTRUCT& event, bool release) {
  if (!owner_) return false;
  if (!IsWindow(owner_)) {
    // The owner was destroyed without letting go: nobody is left to tell.
    owner_ = nullptr;
    UnhookWindowsHookEx(hook_);
    hook_ = nullptr;
    return false;
  }
  // Keys are captured only while the owner is the window the user types into; a message box over
  // it, another program, or the owner minimised get them as usual.
  if (GetForegroundWindow() != GetAncestor(owner_, GA_ROOT) || IsIconic(GetAncestor(owner_, GA_ROOT)))
    return false;
  const std::optional<std::uint8_t> virtualKey = VirtualKeyOfWindowsKey(
      static_cast<std::uint8_t>(event.vkCode), event.scanCode, (event.flags & LLKHF_EXTENDED) != 0);
  if (!virtualKey) return true;
  // The hook procedure must return at once: the owner gets the key through its queue.
  if (const std::optional<screens::HookedKey> key = filter_.Take(*virtualKey, release, false))
    PostMessageW(owner_, kHookedKeyMessage, key->virtualKey, key->release ? 1 : 0);
  return true;
}

}  // namespace velmora::win32

#pragma once
// The program's keyboard hook on Windows: a low-level keyboard hook (WH_KEYBOARD_LL) that hands
// every key to the one window that owns it, as the Linux program's hook does.
//
//   KeyHook& hook = ProgramKeyHook();
//   hook.installhook(window, 0);     // 0: presses; 1: presses and releases
//   ... the window gets kHookedKeyMessage: wParam the virtual-key code, lParam 1 for a release
//   ... and kHookRemovedMessage when the hook ends for it
//   hook.removehook();
//
// - At most one window owns the hook; installing for another window takes it over.
// - While the owner (or a window it owns) is the foreground window, every key goes to the hook and
//   nothing else sees it: desktop shortcuts (Alt+Tab, the Windows key) are captured and typed keys
//   never reach an edit box. Otherwise keys act as usual.
// - Keys are told by the physical key, whatever the layout (the codes a US layout gives them), as
//   on Linux. A held key is one press (and in mode 1 one release). Left and right modifiers stay
//   apart; the keypad gives its own codes whether Num Lock is on or off.
// - The hook ends with removehook() and when the owner is destroyed (the owner is told by
//   kHookRemovedMessage only for removehook()).
#include <cstdint>

#include "gui/win32/windows_api.h"
#include "screens/key_capture/held_key_filter.h"

namespace velmora::win32 {

class KeyHook {
 public:
  static constexpr UINT kHookedKeyMessage = WM_APP + 0x40;
  static constexpr UINT kHookRemovedMessage = WM_APP + 0x41;

  KeyHook() = default;
  KeyHook(const KeyHook&) = delete;
  KeyHook& operator=(const KeyHook&) = delete;
  ~KeyHook();

  // Starts reporting keys to `window`. False for no window, or when Windows refused the hook.
  bool installhook(HWND window, int mode);
  // Stops reporting. Harmless when no hook is installed.
  void removehook();

  HWND Owner() const { return owner_; }
  bool Installed() const { return owner_ != nullptr; }

  // One key event from the hook; true when the hook took it (nothing else may see it).
  bool Take(const KBDLLHOOKSTRUCT& event, bool release);

 private:
  HHOOK hook_ = nullptr;
  HWND owner_ = nullptr;
  screens::HeldKeyFilter filter_;
};

// The one hook of the program (a low-level hook's procedure has no place for a pointer).
KeyHook& ProgramKeyHook();

}  // namespace velmora::win32

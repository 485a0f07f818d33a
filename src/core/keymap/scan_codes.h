#pragma once
// Physical keys to virtual-key codes. Key capture works on the key that was pressed, not on the
// character the desktop's layout makes of it: the Linux input code of a physical key (evdev; an
// X11 keycode is that code + 8) is turned into the virtual-key code a US layout gives that key,
// which is the code the keyboard itself sends for it (KeyNameTable). Left and right modifiers
// stay apart, and the keypad gives its own codes whether Num Lock is on or off, because the
// keyboard sends the same keypad code either way.
#include <cstdint>
#include <optional>

namespace velmora {

// The virtual-key code of a Linux input key code, or nothing for a key without one.
std::optional<std::uint8_t> VirtualKeyOfEvdevCode(std::uint32_t evdevCode);

// The same for an X11 keycode (evdev + 8), the native scan code of a key event on X11 and on
// Wayland desktops.
std::optional<std::uint8_t> VirtualKeyOfX11Keycode(std::uint32_t keycode);

// The same for a key event of a Windows low-level keyboard hook, from the hook's virtual-key code,
// the key's scan code and its extended flag: the physical key decides, as on Linux, so that on a
// German layout the key that types "z" is Y there too. Nothing for the Ctrl press Windows adds
// before AltGr (no key was pressed).
std::optional<std::uint8_t> VirtualKeyOfWindowsKey(std::uint8_t hookCode, std::uint32_t scanCode, bool extended);

}  // namespace velmora

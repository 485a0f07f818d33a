#include "core/keymap/scan_codes.h"

#include <array>

namespace velmora {

namespace {

struct PhysicalKey {
  std::uint16_t evdev;
  std::uint8_t vk;
};

// Linux input codes (linux/input-event-codes.h) and the US-layout virtual-key code of each key.
constexpr PhysicalKey kPhysicalKeys[] = {
    {1, 27},     // Esc
    {2, '1'},    {3, '2'},   {4, '3'},   {5, '4'},   {6, '5'},   {7, '6'},  {8, '7'},
    {9, '8'},    {10, '9'},  {11, '0'},
    {12, 189},   // - _
    {13, 187},   // = +
    {14, 8},     // Backspace
    {15, 9},     // Tab
    {16, 'Q'},   {17, 'W'},  {18, 'E'},  {19, 'R'},  {20, 'T'},  {21, 'Y'}, {22, 'U'},
    {23, 'I'},   {24, 'O'},  {25, 'P'},
    {26, 219},   // [
    {27, 221},   // ]
    {28, 13},    // Enter
    {29, 162},   // left Ctrl
    {30, 'A'},   {31, 'S'},  {32, 'D'},  {33, 'F'},  {34, 'G'},  {35, 'H'}, {36, 'J'},
    {37, 'K'},   {38, 'L'},
    {39, 186},   // ;
    {40, 222},   // '
    {41, 192},   // `
    {42, 160},   // left Shift
    {43, 220},   // backslash
    {44, 'Z'},   {45, 'X'},  {46, 'C'},  {47, 'V'},  {48, 'B'},  {49, 'N'}, {50, 'M'},
    {51, 188},   // ,
    {52, 190},   // .
    {53, 191},   // /
    {54, 161},   // right Shift
    {55, 106},   // keypad *
    {56, 164},   // left Alt
    {57, 32},    // Space
    {58, 20},    // Caps Lock
    {59, 112},   {60, 113},  {61, 114},  {62, 115},  {63, 116},  {64, 117}, {65, 118},
    {66, 119},   {67, 120},  {68, 121},  // F1..F10
    {69, 144},   // Num Lock
    {70, 145},   // Scroll Lock
    {71, 103},   {72, 104},  {73, 105},  // keypad 7 8 9
    {74, 109},   // keypad -
    {75, 100},   {76, 101},  {77, 102},  // keypad 4 5 6
    {78, 107},   // keypad +
    {79, 97},    {80, 98},   {81, 99},   // keypad 1 2 3
    {82, 96},    // keypad 0
    {83, 110},   // keypad .
    {86, 226},   // the extra key beside left Shift on ISO keyboards
    {87, 122},   {88, 123},  // F11 F12
    {96, 108},   // keypad Enter: the keyboard's own code for it sits at 108, not at Enter's 13
    {97, 163},   // right Ctrl
    {98, 111},   // keypad /
    {99, 44},    // Print Screen
    {100, 165},  // right Alt (AltGr)
    {102, 36},   // Home
    {103, 38},   // Up
    {104, 33},   // Page Up
    {105, 37},   // Left
    {106, 39},   // Right
    {107, 35},   // End
    {108, 40},   // Down
    {109, 34},   // Page Down
    {110, 45},   // Insert
    {111, 46},   // Delete
    {113, 173},  // Mute
    {114, 174},  // Volume Down
    {115, 175},  // Volume Up
    {119, 19},   // Pause
    {125, 91},   // left Windows (Super)
    {126, 92},   // right Windows
    {127, 93},   // menu (Apps)
    {163, 176},  // next track
    {164, 179},  // play/pause
    {165, 177},  // previous track
    {166, 178},  // stop
    {171, 181},  // media select (the keyboard's "Media" key)
    {183, 124},  {184, 125}, {185, 126}, {186, 127}, {187, 128}, {188, 129},
    {189, 130},  {190, 131}, {191, 132}, {192, 133}, {193, 134}, {194, 135},  // F13..F24
};

constexpr std::size_t kTableSize = 256;

constexpr std::array<std::uint8_t, kTableSize> BuildTable() {
  std::array<std::uint8_t, kTableSize> table{};
  for (const PhysicalKey& key : kPhysicalKeys) table[key.evdev] = key.vk;
  return table;
}

constexpr std::array<std::uint8_t, kTableSize> kVirtualKeyOfEvdev = BuildTable();

// X11 keycodes start at 8 so that evdev code 0 (no key) is never a keycode.
constexpr std::uint32_t kX11KeycodeOffset = 8;

}  // namespace

std::optional<std::uint8_t> VirtualKeyOfEvdevCode(std::uint32_t evdevCode) {
  if (evdevCode >= kTableSize || kVirtualKeyOfEvdev[evdevCode] == 0) return std::nullopt;
  return kVirtualKeyOfEvdev[evdevCode];
}

std::optional<std::uint8_t> VirtualKeyOfX11Keycode(std::uint32_t keycode) {
  if (keycode < kX11KeycodeOffset) return std::nullopt;
  return VirtualKeyOfEvdevCode(keycode - kX11KeycodeOffset);
}

std::uint8_t VirtualKeyOfWindowsKey(std::uint8_t hookCode, std::uint32_t scanCode, bool extended) {
  constexpr std::uint32_t kRightShiftScanCode = 0x36;
  switch (hookCode) {
    case 0x10: return scanCode == kRightShiftScanCode ? 161 : 160;  // Shift
    case 0x11: return extended ? 163 : 162;                         // Ctrl
    case 0x12: return extended ? 165 : 164;                         // Alt
    case 13: return extended ? 108 : 13;                            // Enter, keypad Enter
    default: break;
  }
  if (extended) return hookCode;
  // Num Lock off: the keypad's keys come as the navigation keys they double as, but without the
  // extended flag the dedicated navigation keys carry.
  switch (hookCode) {
    case 45: return 96;    // keypad 0 (Insert)
    case 35: return 97;    // keypad 1 (End)
    case 40: return 98;    // keypad 2 (Down)
    case 34: return 99;    // keypad 3 (Page Down)
    case 37: return 100;   // keypad 4 (Left)
    case 12: return 101;   // keypad 5 (Clear)
    case 39: return 102;   // keypad 6 (Right)
    case 36: return 103;   // keypad 7 (Home)
    case 38: return 104;   // keypad 8 (Up)
    case 33: return 105;   // keypad 9 (Page Up)
    case 46: return 110;   // keypad . (Delete)
    default: return hookCode;
  }
}

}  // namespace velmora

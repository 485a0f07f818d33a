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

namespace {

// The Linux input code of a key by its PC scan code (set 1): the same number for the keys
// without the E0 prefix up to F12, a table for the E0 keys.
std::optional<std::uint32_t> EvdevCodeOfScanCode(std::uint32_t scanCode, bool extended) {
  constexpr std::uint32_t kLastPlainCode = 88;  // F12; above it the two numberings part
  if (!extended) {
    if (scanCode >= 1 && scanCode <= kLastPlainCode) return scanCode;
    return std::nullopt;
  }
  struct Extended {
    std::uint8_t scanCode;
    std::uint16_t evdev;
  };
  constexpr Extended kExtended[] = {
      {0x1C, 96},  {0x1D, 97},  {0x35, 98},  {0x37, 99},  {0x38, 100}, {0x47, 102}, {0x48, 103},
      {0x49, 104}, {0x4B, 105}, {0x4D, 106}, {0x4F, 107}, {0x50, 108}, {0x51, 109}, {0x52, 110},
      {0x53, 111}, {0x5B, 125}, {0x5C, 126}, {0x5D, 127}, {0x20, 113}, {0x2E, 114}, {0x30, 115},
      {0x19, 163}, {0x22, 164}, {0x10, 165}, {0x24, 166}, {0x6D, 171},
  };
  for (const Extended& key : kExtended) {
    if (key.scanCode == scanCode) return key.evdev;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::uint8_t> VirtualKeyOfWindowsKey(std::uint8_t hookCode, std::uint32_t scanCode, bool extended) {
  // Pause and Num Lock share scan code 0x45 in a hook's events: their own codes tell them apart.
  constexpr std::uint8_t kPause = 19, kNumLock = 144;
  if (hookCode == kPause || hookCode == kNumLock) return hookCode;
  constexpr std::uint32_t kAddedByAltGr = 0x200;  // the scan code of the Ctrl press AltGr brings
  if (scanCode & kAddedByAltGr) return std::nullopt;
  if (const std::optional<std::uint32_t> evdev = EvdevCodeOfScanCode(scanCode, extended)) {
    if (const std::optional<std::uint8_t> vk = VirtualKeyOfEvdevCode(*evdev)) return vk;
  }
  // A key the table does not know (F13..F24, another keyboard's extra keys): the hook's own code,
  // a plain Shift, Ctrl or Alt made left or right.
  switch (hookCode) {
    case 0x10: return scanCode == 0x36 ? 161 : 160;
    case 0x11: return extended ? 163 : 162;
    case 0x12: return extended ? 165 : 164;
    default: return hookCode;
  }
}

}  // namespace velmora

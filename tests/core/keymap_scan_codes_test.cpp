// Key capture names the physical key: the Linux input code of each key of the keyboard gives the
// virtual-key code the keyboard's own per-key table holds for that key.
#include <gtest/gtest.h>

#include <set>

#include "core/keymap/scan_codes.h"
#include "core/model/key_tables.h"

namespace velmora {
namespace {

struct PhysicalKeyCase {
  const char* label;     // the key's label in the per-key table
  std::uint32_t evdev;   // linux/input-event-codes.h
};

// Written from the Linux input codes, independently of the table under test.
constexpr PhysicalKeyCase kKeyboard[] = {
    {"Esc", 1},        {"F1", 59},         {"F2", 60},        {"F3", 61},         {"F4", 62},
    {"F5", 63},        {"F6", 64},         {"F7", 65},        {"F8", 66},         {"F9", 67},
    {"F10", 68},       {"F11", 87},        {"F12", 88},       {"Prscr", 99},      {"Scrol", 70},
    {"Pause", 119},    {"Volume DOWN", 114}, {"Media", 171},  {"Play/Pause", 164}, {"Volume UP", 115},
    {"grave accent", 41}, {"1", 2},        {"2", 3},          {"3", 4},           {"4", 5},
    {"5", 6},          {"6", 7},           {"7", 8},          {"8", 9},           {"9", 10},
    {"0", 11},         {"-", 12},          {"=", 13},         {"Back", 14},       {"Inst", 110},
    {"Home", 102},     {"PgUp", 104},      {"Num", 69},       {"keypad /", 98},   {"keypad *", 55},
    {"keypad -", 74},  {"Tab", 15},        {"Q", 16},         {"W", 17},          {"E", 18},
    {"R", 19},         {"T", 20},          {"Y", 21},         {"U", 22},          {"I", 23},
    {"O", 24},         {"P", 25},          {"[", 26},         {"]", 27},          {"backslash", 43},
    {"Del", 111},      {"End", 107},       {"PgDn", 109},     {"keypad 7", 71},   {"keypad 8", 72},
    {"keypad 9", 73},  {"keypad +", 78},   {"Caps", 58},      {"A", 30},          {"S", 31},
    {"D", 32},         {"F", 33},          {"G", 34},         {"H", 35},          {"J", 36},
    {"K", 37},         {"L", 38},          {";", 39},         {"'", 40},          {"Enter", 28},
    {"keypad 4", 75},  {"keypad 5", 76},   {"keypad 6", 77},  {"LShift", 42},     {"Z", 44},
    {"X", 45},         {"C", 46},          {"V", 47},         {"B", 48},          {"N", 49},
    {"M", 50},         {",", 51},          {".", 52},         {"/", 53},          {"RShift", 54},
    {"Up", 103},       {"keypad 1", 79},   {"keypad 2", 80},  {"keypad 3", 81},   {"keypad Enter", 96},
    {"LCtrl", 29},     {"LWin", 125},      {"LAlt", 56},      {"Space", 57},      {"RAlt", 100},
    {"Apps", 127},     {"RCtrl", 97},      {"Left", 105},     {"Down", 108},      {"Right", 106},
    {"keypad 0", 82},  {"keypad .", 83},
};

TEST(ScanCodes, EveryKeyOfTheKeyboardGivesItsOwnDefaultCode) {
  std::set<std::size_t> covered;
  for (const auto& key : kKeyboard) {
    SCOPED_TRACE(key.label);
    const std::size_t index = KeyIndexOfLabel(key.label);
    ASSERT_LT(index, kKeyCount);
    covered.insert(index);
    EXPECT_EQ(VirtualKeyOfEvdevCode(key.evdev), kKeys[index].defaultVk);
    EXPECT_EQ(VirtualKeyOfX11Keycode(key.evdev + 8), kKeys[index].defaultVk);
  }
  // Every key position but the second picture position of the one Apps switch.
  EXPECT_EQ(covered.size(), kKeyCount - 1);
}

// The keyboard has no right Windows key; a desktop keyboard's one must still be told apart.
TEST(ScanCodes, ModifierPairsStayApart) {
  struct Pair {
    std::uint32_t left, right;
    std::uint8_t leftVk, rightVk;
  };
  for (const Pair& p : {Pair{42, 54, 160, 161}, Pair{29, 97, 162, 163}, Pair{56, 100, 164, 165},
                        Pair{125, 126, 91, 92}}) {
    EXPECT_EQ(VirtualKeyOfEvdevCode(p.left), p.leftVk);
    EXPECT_EQ(VirtualKeyOfEvdevCode(p.right), p.rightVk);
  }
}

TEST(ScanCodes, CodesWithoutAKeyGiveNothing) {
  for (std::uint32_t code : {0u, 84u, 255u, 256u, 0x10000u, 0xFFFFFFFFu}) {
    EXPECT_FALSE(VirtualKeyOfEvdevCode(code)) << code;
  }
  for (std::uint32_t keycode : {0u, 7u, 8u}) EXPECT_FALSE(VirtualKeyOfX11Keycode(keycode)) << keycode;
  EXPECT_EQ(VirtualKeyOfX11Keycode(38), 'A');
}

// A Windows hook event gives the code the same physical key gives on Linux, whatever the layout
// made of it: the hook's own code differs for another layout's letters, the keypad with Num Lock
// off, keypad Enter, plain modifiers and the keys that share a scan code.
TEST(ScanCodes, WindowsHookEventsGiveTheKeysCodes) {
  struct Case {
    std::uint8_t hookCode;
    std::uint32_t scanCode;
    bool extended;
    std::uint32_t evdev;  // the same physical key on Linux
  };
  const Case cases[] = {
      {'A', 0x1E, false, 30},  {'Y', 0x2C, false, 44},  {'Z', 0x15, false, 21},   // A; German Z and Y keys
      {13, 0x1C, false, 28},   {13, 0x1C, true, 96},    {36, 0x47, true, 102},    // Enter, keypad Enter, Home
      {36, 0x47, false, 71},   {46, 0x53, true, 111},   {46, 0x53, false, 83},    // keypad 7, Delete, keypad .
      {103, 0x47, false, 71},  {12, 0x4C, false, 76},   {33, 0x49, true, 104},    // keypad 7 and 5, Page Up
      {160, 0x2A, false, 42},  {161, 0x36, false, 54},  {0x10, 0x36, false, 54},  // Shifts, a plain right Shift
      {0x11, 0x1D, true, 97},  {165, 0x38, true, 100},  {91, 0x5B, true, 125},    // right Ctrl and Alt, Windows
      {111, 0x35, true, 98},   {44, 0x37, true, 99},    {19, 0x45, false, 119},   // keypad /, Print Screen, Pause
      {144, 0x45, true, 69},   {173, 0x20, true, 113},  {122, 0x57, false, 87},   // Num Lock, Mute, F11
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VirtualKeyOfWindowsKey(c.hookCode, c.scanCode, c.extended), VirtualKeyOfEvdevCode(c.evdev))
        << "hook code " << int(c.hookCode) << " scan code " << c.scanCode << (c.extended ? " extended" : "");
  }
  // F13 (scan code 0x64, which Linux numbers otherwise) keeps the hook's code; the Ctrl press that
  // AltGr brings is no key.
  EXPECT_EQ(VirtualKeyOfWindowsKey(124, 0x64, false), 124);
  EXPECT_EQ(VirtualKeyOfWindowsKey(162, 0x21D, false), std::nullopt);
}

}  // namespace
}  // namespace velmora

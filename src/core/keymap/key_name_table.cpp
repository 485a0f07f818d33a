/*
 * Fills a 256-entry table, indexed by virtual-key code, with device codes and display names, and
 * searches it by name. Letters, digits and F1 to F12 are computed from the code; the rest are
 * copied from a fixed list. Codes in neither group keep device code 0 and an empty name, which the
 * search passes over.
 */
#include "core/keymap/key_name_table.h"

#include <cctype>
#include <cstdio>

#include "core/model/utf16.h"

namespace velmora {

namespace {

struct FixedName {
  std::uint8_t vk;
  std::uint8_t code;
  const char16_t* name;
};

// A name may occur twice with different codes: Enter is 0x28 at 13 and 0x58 at 108. Rows 243 and
// 244 have a device code but an empty name, so FindByName cannot return them.
constexpr FixedName kFixedNames[] = {
    {8, 0x2A, u"Back "},
    {9, 0x2B, u"Tab "},
    {13, 0x28, u"Enter "},
    {19, 0x48, u"Pause "},
    {20, 0x39, u"Caps "},
    {27, 0x29, u"Esc "},
    {32, 0x2C, u"Space "},
    {33, 0x4B, u"PgUp "},
    {34, 0x4E, u"PgDn "},
    {35, 0x4D, u"End "},
    {36, 0x4A, u"Home "},
    {37, 0x50, u"Left "},
    {38, 0x52, u"Up "},
    {39, 0x4F, u"Right "},
    {40, 0x51, u"Down "},
    {44, 0x46, u"Prscr "},
    {45, 0x49, u"Inst "},
    {46, 0x4C, u"Del "},
    {91, 0xE3, u"LWin "},
    {92, 0xE7, u"RWin "},
    {93, 0x65, u"Apps "},
    {96, 0x62, u"0-num "},
    {97, 0x59, u"1-num "},
    {98, 0x5A, u"2-num "},
    {99, 0x5B, u"3-num "},
    {100, 0x5C, u"4-num "},
    {101, 0x5D, u"5-num "},
    {102, 0x5E, u"6-num "},
    {103, 0x5F, u"7-num "},
    {104, 0x60, u"8-num "},
    {105, 0x61, u"9-num "},
    {106, 0x55, u"* "},
    {107, 0x57, u"+ "},
    {108, 0x58, u"Enter "},
    {109, 0x56, u"- "},
    {110, 0x63, u". "},
    {111, 0x54, u"/ "},
    {144, 0x53, u"Num "},
    {145, 0x47, u"Scrol "},
    {160, 0xE1, u"LShift "},
    {161, 0xE5, u"RShift "},
    {162, 0xE0, u"LCtrl "},
    {163, 0xE4, u"RCtrl "},
    {164, 0xE2, u"LAlt "},
    {165, 0xE6, u"RAlt "},
    {174, 0xEA, u"Volume DOWN "},
    {175, 0xE9, u"Volume UP "},
    {179, 0xCD, u"Play/Pause"},
    {181, 0x83, u"Media "},
    {186, 0x33, u"; "},
    {187, 0x2E, u"= "},
    {188, 0x36, u", "},
    {189, 0x2D, u"- "},
    {190, 0x37, u". "},
    {191, 0x38, u"/ "},
    {192, 0x35, u"` "},
    {219, 0x2F, u"[ "},
    {220, 0x32, u"\\ "},
    {221, 0x30, u"] "},
    {222, 0x34, u"' "},
    {240, 0xF0, u"MsLB"},
    {241, 0xF1, u"MsRB"},
    {242, 0xF2, u"MsMB"},
    {243, 0xF3, u""},
    {244, 0xF4, u""},
    {245, 0xF5, u"Mouse Pointer Right"},
    {246, 0xF6, u"Mouse Pointer Up"},
    {247, 0xF7, u"Mouse pointer Down"},
    {248, 0xF8, u"Mouse Wheel Up"},
    {249, 0xF9, u"Mouse Wheel Down"},
};

std::u16string Ascii(const char* text) { return Utf8ToUtf16(text); }

}  // namespace

KeyNameTable BuildKeyNameTable() {
  KeyNameTable t;
  for (int v = 0; v < 256; ++v) t.records_[v].vk = static_cast<std::uint8_t>(v);
  char buf[16];
  for (int v = 'A'; v <= 'Z'; ++v) {
    // A is 65 and gives 4; Z is 90 and gives 29.
    t.records_[v].code = static_cast<std::uint8_t>(v - 61);
    std::snprintf(buf, sizeof buf, "%c%c", v, 32);
    t.records_[v].name = Ascii(buf);
  }
  // Set apart because 0 comes after 9 in the device codes: 1 gives 0x1E and 9 gives 0x26, while
  // the same subtraction on 0 would give 0x1D, the code of Z.
  t.records_['0'].code = 0x27;
  t.records_['0'].name = u"0";
  for (int v = '1'; v <= '9'; ++v) {
    t.records_[v].code = static_cast<std::uint8_t>(v - 19);
    std::snprintf(buf, sizeof buf, "%c ", v);
    t.records_[v].name = Ascii(buf);
  }
  for (int v = 112; v <= 123; ++v) {
    // F1 is 112 and gives 0x3A; F12 is 123 and gives 0x45.
    t.records_[v].code = static_cast<std::uint8_t>(v - 54);
    std::snprintf(buf, sizeof buf, "F%d ", v - 111);
    t.records_[v].name = Ascii(buf);
  }
  for (const auto& f : kFixedNames) {
    t.records_[f.vk].code = f.code;
    t.records_[f.vk].name = f.name;
  }
  return t;
}

// Counting up makes the lowest code win, so "-" finds 109 on the keypad, not 189.
std::optional<std::uint8_t> KeyNameTable::FindByName(std::string_view text) const {
  for (int v = 0; v < 256; ++v) {
    std::string name = Utf16ToUtf8(records_[v].name);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    // Equal lengths keep text[i] in range below, and skipping empty names means an empty text
    // matches nothing.
    if (name.empty() || name.size() != text.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i) {
      // tolower is undefined for most negative values, which a plain char can hold for non-ASCII
      // bytes, hence the casts.
      same = std::tolower(static_cast<unsigned char>(name[i])) == std::tolower(static_cast<unsigned char>(text[i]));
    }
    if (same) return static_cast<std::uint8_t>(v);
  }
  return std::nullopt;
}

}  // namespace velmora

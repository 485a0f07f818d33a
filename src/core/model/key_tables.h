#pragma once
// The fixed per-key tables: for each of the 108 key positions of the keyboard picture, its label,
// its default virtual-key code, the byte offset of its entry in the key table, and its factory
// entry. Keys 100 and 101 are two positions of the picture for one matrix switch.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/model/device_image.h"

namespace velmora {

inline constexpr std::size_t kKeyCount = 108;
inline constexpr std::size_t kMatrixEntries = 126;
// Keys no assignment reaches: the left Windows key (the Windows-key lock owns it) and the key
// between the right Alt key and the menu key (it shares its switch with key 101).
inline constexpr std::size_t kLeftWindowsKey = 96;
inline constexpr std::size_t kSharedSwitchKey = 100;  // 21 columns x 6 rows; entries 126, 127 belong to no key

using KeyEntry = std::array<std::uint8_t, 4>;  // kind, b1, b2, b3

enum class EntryKind : std::uint8_t { Keyboard = 0, Consumer = 3, MacroPlay = 4, HostEvent = 10 };

struct KeyInfo {
  const char* label;
  std::uint8_t defaultVk;
  std::uint16_t entryOffset;  // byte offset inside the key table, multiple of 4 in 0..500
  KeyEntry factoryEntry;
};

extern const std::array<KeyInfo, kKeyCount> kKeys;

// The keyboard's key table as shipped, entries 0..125 (the 19 entries no key maps to included).
const std::array<KeyEntry, kMatrixEntries>& FactoryKeyTable();

// The entry of key k inside the image's key table.
std::span<std::uint8_t, 4> KeyEntryOf(DeviceImage& image, std::size_t key);
KeyEntry KeyEntryValue(const DeviceImage& image, std::size_t key);

// The enable bit of key k inside the key enable mask: byte = entry / 6, bit = entry % 6.
struct MaskBit {
  std::size_t byte;
  unsigned bit;
};
MaskBit EnableBitOf(std::size_t key);
bool IsKeyEnabled(const DeviceImage& image, std::size_t key);
void SetKeyEnabled(DeviceImage& image, std::size_t key, bool enabled);

// Key index of a label from the per-key table ("Esc", "F1", "LCtrl", ...); case-insensitive.
// Returns kKeyCount when no key carries that label.
std::size_t KeyIndexOfLabel(std::string_view label);

}  // namespace velmora

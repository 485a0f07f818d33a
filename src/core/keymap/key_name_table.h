#pragma once
// Virtual-key code -> device code and display name. Most names end in one space, which the
// dialog and the macro step rows keep: texts are concatenated as they are.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct KeyNameRecord {
  std::uint8_t vk = 0;
  std::uint8_t code = 0;  // 0 when the virtual-key code has no device code
  std::u16string name;    // at most 99 code units; empty when it has no name
};

class KeyNameTable {
 public:
  const KeyNameRecord& operator[](std::uint8_t vk) const { return records_[vk]; }
  std::uint8_t Code(std::uint8_t vk) const { return records_[vk].code; }
  const std::u16string& Name(std::uint8_t vk) const { return records_[vk].name; }

  // The lowest virtual-key code whose name, without its trailing space, equals text
  // (ASCII case-insensitive). Used by the command line to accept key names.
  std::optional<std::uint8_t> FindByName(std::string_view text) const;

 private:
  friend KeyNameTable BuildKeyNameTable();
  std::array<KeyNameRecord, 256> records_{};
};

KeyNameTable BuildKeyNameTable();

}  // namespace velmora

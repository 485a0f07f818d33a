#pragma once
// Parsing of the values that commands take: numbers in a range, on/off, key indexes and labels,
// virtual-key codes and key names.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/keymap/key_name_table.h"

namespace velmora::cli {

// Plain decimal digits only (no sign, no spaces), within [min, max].
std::optional<unsigned> ParseDecimal(std::string_view text, unsigned min, unsigned max);

std::optional<bool> ParseOnOff(std::string_view text);

// A key index 0..107, or a key's label from the per-key table (case-insensitive). Where two key
// positions carry one label, the one that can be assigned is meant ("Apps" is key 101).
std::optional<std::size_t> ParseKey(std::string_view text);

// A virtual-key code 1..255 in decimal, or else a key name from the key name table without its
// trailing space (case-insensitive; where two codes share a name, the lower code).
std::optional<std::uint8_t> ParseVirtualKey(const KeyNameTable& names, std::string_view text);

}  // namespace velmora::cli

#pragma once
// The 23 basic functions the assignment dialog offers, in tree order, with the key entry that
// performs each.
#include <array>
#include <optional>
#include <string_view>

#include "core/model/key_tables.h"

namespace velmora {

struct CatalogueFunction {
  std::u16string_view group;  // empty for the top level; else "多媒体", "快捷键" or "Windows"
  std::u16string_view name;
  KeyEntry entry;
};

inline constexpr std::size_t kCatalogueSize = 23;
extern const std::array<CatalogueFunction, kCatalogueSize> FunctionCatalogue;

// Exact, code unit by code unit; the first match in tree order. Group names are not functions.
const CatalogueFunction* FindFunctionByName(std::u16string_view name);
// The name of the function whose entry equals all four bytes, or an empty name.
std::u16string_view FindFunctionNameByEntry(const KeyEntry& entry);

}  // namespace velmora

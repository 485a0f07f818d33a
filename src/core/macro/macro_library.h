#pragma once
// The host-side store of the user's macros: 190 records of 894 bytes, the content of
// MacroDefine.bin byte for byte.
#include <array>
#include <cstddef>
#include <cstdint>

namespace velmora {

namespace library_layout {
inline constexpr std::size_t kRecordSize = 894;
inline constexpr std::size_t kRecordCount = 190;
inline constexpr std::size_t kSize = kRecordSize * kRecordCount;
static_assert(kSize == 169860);
}  // namespace library_layout

struct MacroLibrary {
  std::array<std::uint8_t, library_layout::kSize> bytes{};
  bool operator==(const MacroLibrary&) const = default;
};
static_assert(sizeof(MacroLibrary) == library_layout::kSize);

}  // namespace velmora

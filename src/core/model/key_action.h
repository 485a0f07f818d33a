#pragma once
// The host-only record of what the user chose for each key (772 bytes a key, 255 records),
// stored in keymap.bin right after the device image.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace velmora {

namespace record_layout {
inline constexpr std::size_t kSize = 772;
inline constexpr std::size_t kVk = 0;
inline constexpr std::size_t kKind = 1;
inline constexpr std::size_t kPayload = 2;
inline constexpr std::size_t kPayloadSize = 255;
inline constexpr std::size_t kCount = 257;
inline constexpr std::size_t kPath = 260;
inline constexpr std::size_t kPathSize = 512;  // 256 UTF-16 code units
inline constexpr std::size_t kPathUnits = kPathSize / 2;
static_assert(kPayload + kPayloadSize == kCount);
static_assert(kPath + kPathSize == kSize);
}  // namespace record_layout

enum class ActionKind : std::uint8_t {
  SingleKey = 0,
  Combination = 1,
  Macro = 2,
  BasicFunction = 3,
  PlaySound = 4,
  StartProgram = 5,
  OpenFile = 6,
  OpenFolder = 7,
  Incomplete = 0xFF,  // an advanced-page choice that was begun and not completed
};

// The payload of every host-side action: the same four bytes as the consumer "browser home" entry.
inline constexpr std::array<std::uint8_t, 4> kHostActionPayload = {3, 0, 0x23, 2};

struct KeyActionRecord {
  std::array<std::uint8_t, record_layout::kSize> bytes{};

  std::uint8_t& vk() { return bytes[record_layout::kVk]; }
  std::uint8_t vk() const { return bytes[record_layout::kVk]; }
  std::uint8_t& kind() { return bytes[record_layout::kKind]; }
  std::uint8_t kind() const { return bytes[record_layout::kKind]; }
  std::uint8_t& count() { return bytes[record_layout::kCount]; }
  std::uint8_t count() const { return bytes[record_layout::kCount]; }
  std::span<std::uint8_t, record_layout::kPayloadSize> payload() {
    return std::span<std::uint8_t, record_layout::kPayloadSize>(bytes.data() + record_layout::kPayload,
                                                                record_layout::kPayloadSize);
  }
  std::span<const std::uint8_t, record_layout::kPayloadSize> payload() const {
    return std::span<const std::uint8_t, record_layout::kPayloadSize>(
        bytes.data() + record_layout::kPayload, record_layout::kPayloadSize);
  }
  std::span<std::uint8_t, record_layout::kPathSize> pathField() {
    return std::span<std::uint8_t, record_layout::kPathSize>(bytes.data() + record_layout::kPath,
                                                             record_layout::kPathSize);
  }
  std::span<const std::uint8_t, record_layout::kPathSize> pathField() const {
    return std::span<const std::uint8_t, record_layout::kPathSize>(bytes.data() + record_layout::kPath,
                                                                   record_layout::kPathSize);
  }
  std::u16string path() const;
  void setPath(std::u16string_view text);  // cut to 255 units + terminator

  bool operator==(const KeyActionRecord&) const = default;
};
static_assert(sizeof(KeyActionRecord) == record_layout::kSize);

inline constexpr std::size_t kKeyActionRecords = 255;
using KeyActionTable = std::array<KeyActionRecord, kKeyActionRecords>;
static_assert(sizeof(KeyActionTable) == 196860);

bool IsHostActionKind(std::uint8_t kind);  // PlaySound..OpenFolder

}  // namespace velmora

#pragma once
// The host's mirror of everything the keyboard stores: one flat 7480-byte block with fixed
// offsets. It is saved byte for byte as the head of keymap.bin and of every profile file, so
// every offset here is part of a file format.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace velmora {

namespace image_layout {
inline constexpr std::size_t kSize = 7480;
inline constexpr std::size_t kReportRate = 11;
inline constexpr std::size_t kKeyTable = 792;
inline constexpr std::size_t kKeyTableSize = 512;
inline constexpr std::size_t kMacroSlots = 1304;
inline constexpr std::size_t kMacroSlotSize = 192;
inline constexpr std::size_t kMacroSlotCount = 32;
inline constexpr std::size_t kResponseTime = 7449;
inline constexpr std::size_t kLightEffect = 7450;
inline constexpr std::size_t kLightSpeed = 7451;
inline constexpr std::size_t kLightBrightness = 7452;
inline constexpr std::size_t kLightReserved = 7453;
inline constexpr std::size_t kLightDirection = 7454;
inline constexpr std::size_t kLightingGroup = kLightEffect;  // five bytes 7450..7454
inline constexpr std::size_t kLightingGroupSize = 5;
inline constexpr std::size_t kGameMode = 7455;
inline constexpr std::size_t kKeyEnableMask = 7456;
inline constexpr std::size_t kKeyEnableMaskSize = 21;
inline constexpr std::size_t kWinLock = 7477;

static_assert(kKeyTable + kKeyTableSize == kMacroSlots);
static_assert(kMacroSlots + kMacroSlotCount * kMacroSlotSize == 7448);
static_assert(kKeyEnableMask + kKeyEnableMaskSize == kWinLock);
static_assert(kWinLock + 3 == kSize);
}  // namespace image_layout

// Lighting directions as the keyboard numbers them.
enum class LightDirectionCode : std::uint8_t { Left = 1, Right = 2, Top = 3, Bottom = 4 };

struct DeviceImage {
  std::array<std::uint8_t, image_layout::kSize> bytes{};

  std::uint8_t& ReportRate() { return bytes[image_layout::kReportRate]; }
  std::uint8_t& ResponseTime() { return bytes[image_layout::kResponseTime]; }
  std::uint8_t& LightEffect() { return bytes[image_layout::kLightEffect]; }
  std::uint8_t& LightSpeed() { return bytes[image_layout::kLightSpeed]; }
  std::uint8_t& LightBrightness() { return bytes[image_layout::kLightBrightness]; }
  std::uint8_t& LightReserved() { return bytes[image_layout::kLightReserved]; }
  std::uint8_t& LightDirection() { return bytes[image_layout::kLightDirection]; }
  std::uint8_t& GameMode() { return bytes[image_layout::kGameMode]; }
  std::uint8_t& WinLock() { return bytes[image_layout::kWinLock]; }

  std::uint8_t ReportRate() const { return bytes[image_layout::kReportRate]; }
  std::uint8_t ResponseTime() const { return bytes[image_layout::kResponseTime]; }
  std::uint8_t LightEffect() const { return bytes[image_layout::kLightEffect]; }
  std::uint8_t LightSpeed() const { return bytes[image_layout::kLightSpeed]; }
  std::uint8_t LightBrightness() const { return bytes[image_layout::kLightBrightness]; }
  std::uint8_t LightReserved() const { return bytes[image_layout::kLightReserved]; }
  std::uint8_t LightDirection() const { return bytes[image_layout::kLightDirection]; }
  std::uint8_t GameMode() const { return bytes[image_layout::kGameMode]; }
  std::uint8_t WinLock() const { return bytes[image_layout::kWinLock]; }

  std::span<std::uint8_t, image_layout::kKeyTableSize> KeyTable() {
    return std::span<std::uint8_t, image_layout::kKeyTableSize>(bytes.data() + image_layout::kKeyTable,
                                                                image_layout::kKeyTableSize);
  }
  std::span<const std::uint8_t, image_layout::kKeyTableSize> KeyTable() const {
    return std::span<const std::uint8_t, image_layout::kKeyTableSize>(
        bytes.data() + image_layout::kKeyTable, image_layout::kKeyTableSize);
  }
  // Slot n (0..31) of the keyboard's macro memory.
  std::span<std::uint8_t, image_layout::kMacroSlotSize> MacroSlot(std::size_t n) {
    return std::span<std::uint8_t, image_layout::kMacroSlotSize>(
        bytes.data() + image_layout::kMacroSlots + image_layout::kMacroSlotSize * n,
        image_layout::kMacroSlotSize);
  }
  std::span<const std::uint8_t, image_layout::kMacroSlotSize> MacroSlot(std::size_t n) const {
    return std::span<const std::uint8_t, image_layout::kMacroSlotSize>(
        bytes.data() + image_layout::kMacroSlots + image_layout::kMacroSlotSize * n,
        image_layout::kMacroSlotSize);
  }
  std::span<std::uint8_t, image_layout::kKeyEnableMaskSize> KeyEnableMask() {
    return std::span<std::uint8_t, image_layout::kKeyEnableMaskSize>(
        bytes.data() + image_layout::kKeyEnableMask, image_layout::kKeyEnableMaskSize);
  }
  std::span<const std::uint8_t, image_layout::kKeyEnableMaskSize> KeyEnableMask() const {
    return std::span<const std::uint8_t, image_layout::kKeyEnableMaskSize>(
        bytes.data() + image_layout::kKeyEnableMask, image_layout::kKeyEnableMaskSize);
  }

  bool operator==(const DeviceImage&) const = default;
};
static_assert(sizeof(DeviceImage) == image_layout::kSize);

// The keyboard knows the Windows-key lock only as the enable bit of the left Windows key
// (bit 0 of mask byte 1). These tie the two together.
void DeriveWinLockFromMask(DeviceImage& image);  // after the mask was read from the keyboard
void ApplyWinLockFixup(DeviceImage& image);      // before a compare, and after SetGameMode(image)

// Which regions differ between the live image and the synced copy, in the order in which the
// write-changes sequence examines them.
struct ChangeSet {
  bool gameMode = false;
  bool reportRate = false;
  bool responseTime = false;
  bool keyTable = false;
  bool keyEnableMask = false;
  std::array<bool, image_layout::kMacroSlotCount> macroSlots{};
  bool lighting = false;

  bool Any() const;
};
ChangeSet CompareRegions(const DeviceImage& live, const DeviceImage& synced);

// The keyboard's firmware version, kept beside the image (never in a file): major, minor, 0, 0.
struct DeviceVersion {
  std::uint8_t major = 0;
  std::uint8_t minor = 0;
};

// The firmware version this release of the program expects, from VER.bin.
struct ExpectedVersion {
  std::uint8_t major = 0;
  std::uint8_t minor = 0;
};

}  // namespace velmora

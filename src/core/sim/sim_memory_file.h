#pragma once
// The simulated keyboard's memory as a file, so that one simulated keyboard survives between
// runs of the CLI and the GUI. Layout (6695 bytes): the magic "VELMSIM1", then the version
// (major, minor), report rate, response time, the five lighting bytes (effect, keyboard speed,
// brightness, reserved, direction), game mode, the 512-byte key table, the 21-byte enable mask
// and the 32 macro slots of 192 bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "core/sim/keyboard_memory.h"

namespace velmora::sim {

namespace memory_file_layout {
inline constexpr std::size_t kMagic = 0;
inline constexpr std::size_t kMagicSize = 8;
inline constexpr std::size_t kVersionMajor = 8;
inline constexpr std::size_t kVersionMinor = 9;
inline constexpr std::size_t kReportRate = 10;
inline constexpr std::size_t kResponseTime = 11;
inline constexpr std::size_t kLighting = 12;  // effect, speed, brightness, reserved, direction
inline constexpr std::size_t kGameMode = 17;
inline constexpr std::size_t kKeyTable = 18;
inline constexpr std::size_t kKeyEnableMask = kKeyTable + image_layout::kKeyTableSize;
inline constexpr std::size_t kMacroSlots = kKeyEnableMask + image_layout::kKeyEnableMaskSize;
inline constexpr std::size_t kSize = kMacroSlots + image_layout::kMacroSlotCount * image_layout::kMacroSlotSize;
static_assert(kLighting + 5 == kGameMode);
static_assert(kKeyEnableMask == 530 && kMacroSlots == 551 && kSize == 6695);
}  // namespace memory_file_layout

inline constexpr std::array<std::uint8_t, memory_file_layout::kMagicSize> kMemoryFileMagic = {
    'V', 'E', 'L', 'M', 'S', 'I', 'M', '1'};

using MemoryFileBytes = std::array<std::uint8_t, memory_file_layout::kSize>;

MemoryFileBytes EncodeMemory(const KeyboardMemory& memory);
// Nothing when the bytes are not a memory file (wrong size or magic).
std::optional<KeyboardMemory> DecodeMemory(std::span<const std::uint8_t> bytes);

bool SaveMemoryFile(const std::filesystem::path& file, const KeyboardMemory& memory);  // atomic
std::optional<KeyboardMemory> LoadMemoryFile(const std::filesystem::path& file);

}  // namespace velmora::sim

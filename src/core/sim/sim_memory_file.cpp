/*
 * Turns a KeyboardMemory into a fixed-size byte image and back, and moves that image to and from
 * disk. EncodeMemory and DecodeMemory must stay mirror images over the offsets in
 * memory_file_layout, since a field handled by only one of them would be lost between runs. Saving
 * goes through EncodeMemory and loading through DecodeMemory, which alone decides whether the
 * bytes are a memory file.
 */
#include "core/sim/sim_memory_file.h"

#include <algorithm>

#include "core/model/data_files.h"
#include "core/model/safe_file.h"
#include "core/model/same_content.h"

namespace velmora::sim {

namespace L = memory_file_layout;

MemoryFileBytes EncodeMemory(const KeyboardMemory& m) {
  MemoryFileBytes bytes{};
  std::ranges::copy(kMemoryFileMagic, bytes.begin() + L::kMagic);
  bytes[L::kVersionMajor] = m.versionMajor;
  bytes[L::kVersionMinor] = m.versionMinor;
  bytes[L::kReportRate] = m.reportRate;
  bytes[L::kResponseTime] = m.responseTime;
  bytes[L::kLighting + 0] = m.lightEffect;
  bytes[L::kLighting + 1] = m.lightSpeed;
  bytes[L::kLighting + 2] = m.lightBrightness;
  bytes[L::kLighting + 3] = m.lightReserved;
  bytes[L::kLighting + 4] = m.lightDirection;
  bytes[L::kGameMode] = m.gameMode;
  std::ranges::copy(m.keyTable, bytes.begin() + L::kKeyTable);
  std::ranges::copy(m.keyEnableMask, bytes.begin() + L::kKeyEnableMask);
  for (std::size_t s = 0; s < m.macroSlots.size(); ++s) {
    // Slot s starts s * 192 bytes into the slot area: slot 2 begins at 551 + 384 = 935.
    std::ranges::copy(m.macroSlots[s], bytes.begin() + L::kMacroSlots + s * image_layout::kMacroSlotSize);
  }
  return bytes;
}

std::optional<KeyboardMemory> DecodeMemory(std::span<const std::uint8_t> bytes) {
  // The size is tested first, so neither the magic comparison nor the fixed offsets below can read
  // past the end. The field values themselves are taken as they come.
  if (bytes.size() != L::kSize || !std::equal(kMemoryFileMagic.begin(), kMemoryFileMagic.end(), bytes.begin())) {
    return std::nullopt;
  }
  KeyboardMemory m;
  m.versionMajor = bytes[L::kVersionMajor];
  m.versionMinor = bytes[L::kVersionMinor];
  m.reportRate = bytes[L::kReportRate];
  m.responseTime = bytes[L::kResponseTime];
  m.lightEffect = bytes[L::kLighting + 0];
  m.lightSpeed = bytes[L::kLighting + 1];
  m.lightBrightness = bytes[L::kLighting + 2];
  m.lightReserved = bytes[L::kLighting + 3];
  m.lightDirection = bytes[L::kLighting + 4];
  m.gameMode = bytes[L::kGameMode];
  std::copy_n(bytes.begin() + L::kKeyTable, m.keyTable.size(), m.keyTable.begin());
  std::copy_n(bytes.begin() + L::kKeyEnableMask, m.keyEnableMask.size(), m.keyEnableMask.begin());
  for (std::size_t s = 0; s < m.macroSlots.size(); ++s) {
    std::copy_n(bytes.begin() + L::kMacroSlots + s * image_layout::kMacroSlotSize, image_layout::kMacroSlotSize,
                m.macroSlots[s].begin());
  }
  return m;
}

bool SaveMemoryFile(const std::filesystem::path& file, const KeyboardMemory& memory) {
  const MemoryFileBytes bytes = EncodeMemory(memory);
  // A file that already holds these bytes counts as saved and is not written again.
  if (FileHoldsExactly(file, {std::span<const std::uint8_t>(bytes)})) return true;
  return WriteFileAtomically(file, {std::span<const std::uint8_t>(bytes)});
}

std::optional<KeyboardMemory> LoadMemoryFile(const std::filesystem::path& file) {
  std::array<std::uint8_t, L::kSize + 1> buffer{};  // one byte more, to see a file that is too long
  const auto n = ReadFilePrefix(file, buffer);
  if (!n) return std::nullopt;
  // A file that is too long fills all 6696 bytes and fails the size test in DecodeMemory, as a
  // short one does.
  return DecodeMemory(std::span<const std::uint8_t>(buffer.data(), *n));
}

}  // namespace velmora::sim

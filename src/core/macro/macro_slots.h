#pragma once
// The keyboard plays macros from 32 slots of 192 bytes in the device image: the loop count as a
// big-endian u16, then the macro's 190 DeviceSteps bytes as they are.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "core/macro/macro_library.h"
#include "core/model/configuration.h"
#include "core/model/device_image.h"

namespace velmora {

namespace slot_layout {
inline constexpr std::size_t kLoopCountHigh = 0;
inline constexpr std::size_t kLoopCountLow = 1;
inline constexpr std::size_t kSteps = 2;
static_assert(kSteps + kStepBufferSize == image_layout::kMacroSlotSize);
}  // namespace slot_layout

void EncodeMacroSlot(ConstMacroRecordRef record, std::span<std::uint8_t, image_layout::kMacroSlotSize> slot);

// Macro i goes into slot i for every macro in use (at most 32); slots after the last macro keep
// what they held. A library with no macros changes nothing. Returns the number of slots written.
std::size_t RebuildMacroSlots(const MacroLibrary& library, DeviceImage& image);

// The macro manager's OK, once the library holds the edited macros: the slots are rebuilt from
// it, keymap.bin is written from the live image and table, then MacroDefine.bin. True when both
// files were written.
bool CommitMacroLibrary(const MacroLibrary& library, Configuration& config, const std::filesystem::path& folder);

}  // namespace velmora

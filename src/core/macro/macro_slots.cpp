#include "core/macro/macro_slots.h"

#include <algorithm>

#include "core/model/data_files.h"

namespace velmora {

void EncodeMacroSlot(ConstMacroRecordRef record, std::span<std::uint8_t, image_layout::kMacroSlotSize> slot) {
  const std::uint16_t loops = record.LoopCount();
  slot[slot_layout::kLoopCountHigh] = static_cast<std::uint8_t>(loops >> 8);
  slot[slot_layout::kLoopCountLow] = static_cast<std::uint8_t>(loops & 0xFF);
  std::ranges::copy(record.DeviceSteps(), slot.begin() + slot_layout::kSteps);
}

std::size_t RebuildMacroSlots(const MacroLibrary& library, DeviceImage& image) {
  const std::size_t n = std::min(library.MacroCount(), image_layout::kMacroSlotCount);
  for (std::size_t k = 0; k < n; ++k) EncodeMacroSlot(library.Record(k), image.MacroSlot(k));
  return n;
}

bool CommitMacroLibrary(const MacroLibrary& library, Configuration& config, const std::filesystem::path& folder) {
  RebuildMacroSlots(library, config.image);
  const bool keymap = SaveKeymap(folder, config.image, config.table);
  const bool macros = SaveMacroLibrary(folder, library);
  return keymap && macros;
}

}  // namespace velmora

/*
 * Builds the factory state of a configuration, tests an image's keys against it and computes the
 * per-key changed flags. Building the factory state runs the same reset as a host-side one, so
 * both agree on records and enable bits. Both flag functions overwrite config.changed, one by
 * comparing with the factory tables and the other with the synced image, so the last one called
 * decides what the flags mean.
 */
#include "core/model/configuration.h"

#include <algorithm>

#include "core/model/key_tables.h"

namespace velmora {

void RefreshKeyIdentities(KeyActionTable& table) {
  for (std::size_t k = 0; k < kKeyCount; ++k) table[k].vk() = kKeys[k].defaultVk;
}

void ResetKeyAssignments(Configuration& config) {
  config.changed.fill(0);
  std::ranges::fill(config.image.KeyEnableMask(), 0xFF);
  config.table.fill(KeyActionRecord{});
  // Must come after the fill, which overwrites the vk byte along with the rest of each record.
  RefreshKeyIdentities(config.table);
}

FactoryState FactoryConfiguration() {
  Configuration config;
  const auto& factory = FactoryKeyTable();
  auto keyTable = config.image.KeyTable();
  // Each factory entry takes four bytes, so entry 10 lands on bytes 40 to 43.
  for (std::size_t e = 0; e < factory.size(); ++e) std::ranges::copy(factory[e], keyTable.begin() + 4 * e);
  ResetKeyAssignments(config);
  config.image.LightEffect() = 1;
  config.image.LightSpeed() = 5;
  config.image.LightBrightness() = 50;
  config.image.LightDirection() = static_cast<std::uint8_t>(LightDirectionCode::Left);
  config.image.ResponseTime() = 1;
  config.image.ReportRate() = 3;
  config.image.GameMode() = 0;
  config.image.WinLock() = 0;
  return {config.image, config.table};
}

bool HoldsFactoryKeys(const DeviceImage& image) {
  const auto& factory = FactoryKeyTable();
  const auto keyTable = image.KeyTable();
  for (std::size_t e = 0; e < factory.size(); ++e) {
    if (!std::equal(factory[e].begin(), factory[e].end(), keyTable.begin() + 4 * e)) return false;
  }
  return std::ranges::all_of(image.KeyEnableMask(), [](std::uint8_t b) { return b == 0xFF; });
}

void RecomputeChangedFlags(Configuration& config) {
  for (std::size_t k = 0; k < kKeyCount; ++k) {
    const KeyEntry entry = KeyEntryValue(config.image, k);
    const KeyActionRecord& rec = config.table[k];
    std::uint8_t flag = 0;
    if (entry[2] != kKeys[k].factoryEntry[2]) {
      flag = 1;
    } else if (rec.kind() != 0) {
      // With kind 0, a single payload byte equal to the key's own vk leaves the key unmarked; vk
      // 0x41 with payload 0x42 marks it.
      flag = 1;
    } else if (rec.count() == 1 && rec.payload()[0] != rec.vk()) {
      flag = 1;
    }
    if (!IsKeyEnabled(config.image, k)) flag = 1;
    config.changed[k] = flag;
  }
  config.changed[kSharedSwitchKey] = 0;
}

namespace {

bool PlaysChangedSlot(const Configuration& config, const KeyEntry& entry) {
  if (entry[0] != static_cast<std::uint8_t>(EntryKind::MacroPlay)) return false;
  const std::size_t slot = entry[2];
  // Tested before the slot is looked up in either image; a number past the last slot counts as no
  // changed macro.
  if (slot >= image_layout::kMacroSlotCount) return false;
  return !std::ranges::equal(config.image.MacroSlot(slot), config.syncedImage.MacroSlot(slot));
}

}  // namespace

void MarkKeysToSend(Configuration& config) {
  for (std::size_t k = 0; k < kKeyCount; ++k) {
    const KeyEntry entry = KeyEntryValue(config.image, k);
    const bool differs = entry != KeyEntryValue(config.syncedImage, k) ||
                         IsKeyEnabled(config.image, k) != IsKeyEnabled(config.syncedImage, k) ||
                         PlaysChangedSlot(config, entry);
    config.changed[k] = differs ? 1 : 0;
  }
  // Cleared after the loop, which may have set both flags.
  config.changed[kLeftWindowsKey] = 0;
  config.changed[kSharedSwitchKey] = 0;
}

}  // namespace velmora

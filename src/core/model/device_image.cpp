/*
 * Keeps the WinLock byte and its mask bit in step and finds the regions where two images differ.
 * After a read from the keyboard the mask decides; before a compare WinLock does, because
 * CompareRegions never looks at WinLock and sees a changed lock only through the key enable mask.
 */
#include "core/model/device_image.h"

#include <algorithm>

namespace velmora {

namespace {
constexpr std::size_t kWinKeyMaskByte = image_layout::kKeyEnableMask + 1;
}

void DeriveWinLockFromMask(DeviceImage& image) {
  // The two are inverse: a set bit means the key works, so 0x3F gives WinLock 0.
  image.WinLock() = (image.bytes[kWinKeyMaskByte] & 0x01) ? 0 : 1;
}

void ApplyWinLockFixup(DeviceImage& image) {
  if (image.WinLock() == 1) {
    // Bits 6 and 7 go as well: 0xFF becomes 0x3E.
    image.bytes[kWinKeyMaskByte] &= 0x3E;
  } else {
    image.bytes[kWinKeyMaskByte] |= 0x01;
  }
}

bool ChangeSet::Any() const {
  return gameMode || reportRate || responseTime || keyTable || keyEnableMask || lighting ||
         std::any_of(macroSlots.begin(), macroSlots.end(), [](bool b) { return b; });
}

ChangeSet CompareRegions(const DeviceImage& live, const DeviceImage& synced) {
  ChangeSet c;
  c.gameMode = live.GameMode() != synced.GameMode();
  c.reportRate = live.ReportRate() != synced.ReportRate();
  c.responseTime = live.ResponseTime() != synced.ResponseTime();
  c.keyTable = !std::ranges::equal(live.KeyTable(), synced.KeyTable());
  c.keyEnableMask = !std::ranges::equal(live.KeyEnableMask(), synced.KeyEnableMask());
  for (std::size_t n = 0; n < image_layout::kMacroSlotCount; ++n) {
    c.macroSlots[n] = !std::ranges::equal(live.MacroSlot(n), synced.MacroSlot(n));
  }
  c.lighting = !std::equal(live.bytes.begin() + image_layout::kLightingGroup,
                           live.bytes.begin() + image_layout::kLightingGroup + image_layout::kLightingGroupSize,
                           synced.bytes.begin() + image_layout::kLightingGroup);
  return c;
}

}  // namespace velmora

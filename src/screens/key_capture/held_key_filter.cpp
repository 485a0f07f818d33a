/*
 * Turns raw key events into reported ones using one held bit per key.
 */
#include "screens/key_capture/held_key_filter.h"

namespace velmora::screens {

void HeldKeyFilter::Start(KeyHookMode mode) {
  mode_ = mode;
  down_.reset();
}

std::optional<HookedKey> HeldKeyFilter::Take(std::uint8_t virtualKey, bool release, bool autoRepeat) {
  if (release && autoRepeat) return std::nullopt;  // the key is still held
  if (!release && down_[virtualKey]) autoRepeat = true;
  // Updated before the mode check, so a release that goes unreported still lets the next press
  // through.
  down_[virtualKey] = !release;
  if (autoRepeat || (mode_ == KeyHookMode::PressesOnly && release)) return std::nullopt;
  return HookedKey{virtualKey, release};
}

}  // namespace velmora::screens

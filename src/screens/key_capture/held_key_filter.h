#pragma once
// What a window that captures keys is told of the key events the desktop delivers while it holds
// the program's key hook. A held key is one press (and, when releases are wanted, one release):
// its repeats are not reported, however the desktop delivers them (marked as repeats, or as plain
// presses without a release between). Both front ends' hooks pass every key event through it.
#include <bitset>
#include <cstdint>
#include <optional>

namespace velmora::screens {

enum class KeyHookMode : int { PressesOnly = 0, PressesAndReleases = 1 };

struct HookedKey {
  std::uint8_t virtualKey = 0;
  bool release = false;
};

class HeldKeyFilter {
 public:
  // A new owner of the hook: no key counts as held, and the owner's mode applies.
  void Start(KeyHookMode mode);
  // The same owner asked again with another mode: keys held stay held.
  void SetMode(KeyHookMode mode) { mode_ = mode; }
  KeyHookMode Mode() const { return mode_; }

  // The key event to report for one the desktop delivered, or nothing.
  std::optional<HookedKey> Take(std::uint8_t virtualKey, bool release, bool autoRepeat);

 private:
  std::bitset<256> down_;  // keys pressed and not yet released since the hook was installed
  KeyHookMode mode_ = KeyHookMode::PressesOnly;
};

}  // namespace velmora::screens

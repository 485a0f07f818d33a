#pragma once
// Pauses for real: sleeps for the duration, or yields for 0 ms.
#include "core/device/pauser.h"

namespace velmora {

class RealPauser final : public Pauser {
 public:
  void Pause(std::chrono::milliseconds duration) override;
};

}  // namespace velmora

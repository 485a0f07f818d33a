#include "core/device/real_pauser.h"

#include <thread>

namespace velmora {

void RealPauser::Pause(std::chrono::milliseconds duration) {
  if (duration.count() <= 0) {
    std::this_thread::yield();
  } else {
    std::this_thread::sleep_for(duration);
  }
}

}  // namespace velmora

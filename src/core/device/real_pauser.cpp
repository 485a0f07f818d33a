#include "core/device/real_pauser.h"

#include <thread>

#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace velmora {

namespace {

// A sleeping thread may be woken up to the kernel's timer slack late (50 µs by default, far more
// on some virtual machines). The protocol's pauses are minimums that add up over a bulk run, so
// the pausing thread asks to be woken as close to the end of each pause as the kernel can.
void TightenTimerSlackOnce() {
#if defined(__linux__)
  thread_local const bool tightened = ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
  (void)tightened;
#endif
}

}  // namespace

void RealPauser::Pause(std::chrono::milliseconds duration) {
  if (duration.count() <= 0) {
    std::this_thread::yield();
  } else {
    TightenTimerSlackOnce();
    std::this_thread::sleep_for(duration);
  }
}

}  // namespace velmora

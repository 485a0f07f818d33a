/*
 * Records each pause in the sink, then has the wrapped pauser carry it out.
 */
#include "core/device/tracing_pauser.h"

namespace velmora {

void TracingPauser::Pause(std::chrono::milliseconds duration) {
  sink_.Sleep(duration);
  inner_.Pause(duration);
}

}  // namespace velmora

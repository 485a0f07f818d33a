#pragma once
// The simulated keyboard's faults written as text, so that a shell test or a bug report can ask
// for them (velmora-cli reads VELMORA_SIM_FAULTS). Comma-separated items:
//   no-ack              writes are never acknowledged
//   lose-ack=N          the N-th acknowledgement is lost (the write itself was taken)
//   ack-delay=MS        acknowledgements arrive MS milliseconds late (0..60000)
//   event-before-ack=B  the key event byte B (0..255) comes before each acknowledgement
//   event-length=N      event reports are cut to N bytes (1..4)
//   garble=N            the next N requests arrive with a bad checksum
//   unplug-after=N      the keyboard is pulled out right after taking its N-th request
#include <optional>
#include <string>
#include <string_view>

#include "core/sim/simulated_keyboard.h"

namespace velmora::sim {

inline constexpr const char* kFaultsVariable = "VELMORA_SIM_FAULTS";

// The faults, or nothing with `error` saying which item is wrong.
std::optional<SimulatedKeyboard::Faults> ParseFaults(std::string_view text, std::string& error);

}  // namespace velmora::sim

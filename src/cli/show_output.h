#pragma once
// The two forms of `show`: text for a person, JSON for scripts.
#include <ostream>
#include <vector>

#include "cli/host_state.h"
#include "cli/key_view.h"

namespace velmora::cli {

void PrintShowText(std::ostream& out, const HostState& state, const std::vector<KeyView>& keys);
void PrintShowJson(std::ostream& out, const HostState& state, const std::vector<KeyView>& keys);

// "left", "right", "top", "bottom", or the number itself for any other value.
std::string DirectionText(std::uint8_t code);

}  // namespace velmora::cli

#pragma once
#include <ostream>

namespace velmora::cli {

// The whole usage (--help).
void PrintHelp(std::ostream& out);
// The one-line usage, for a command line without a command.
inline constexpr const char* kGlobalUsage = "[--home DIR] [--sim FILE] [--trace FILE] COMMAND [ARGS...]";

}  // namespace velmora::cli

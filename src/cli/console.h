#pragma once
// Where a command writes: its results on standard output, messages on standard error.
#include <ostream>
#include <string_view>

namespace velmora::cli {

struct Console {
  std::ostream& out;
  std::ostream& err;
};

// "velmora-cli: <what>" and the usage line of the command, on standard error; returns kBadArgument.
int BadArgument(const Console& io, std::string_view usage, std::string_view what);
// "velmora-cli: <what>" on standard error; returns kFailure.
int Failure(const Console& io, std::string_view what);

}  // namespace velmora::cli

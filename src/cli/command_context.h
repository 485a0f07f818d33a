#pragma once
// What a command receives: the parsed command line and where to write.
#include <string>
#include <vector>

#include "cli/console.h"
#include "cli/invocation.h"

namespace velmora::cli {

struct CommandContext {
  const Invocation& invocation;
  const Console& io;
  const std::vector<std::string>& args;  // the command's own arguments
};

}  // namespace velmora::cli

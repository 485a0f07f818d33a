#pragma once
// velmora-cli from its argument list to its exit status.
#include <filesystem>
#include <span>
#include <string>

#include "cli/command_context.h"
#include "cli/console.h"

namespace velmora::cli {

// transport, when given, replaces the keyboards of --sim and of the system (for tests).
int RunCli(std::span<const std::string> args, const std::filesystem::path& defaultHome, const Console& io,
           KeyboardTransport* transport = nullptr);

}  // namespace velmora::cli

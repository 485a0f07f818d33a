#pragma once
// velmora-cli from its argument list to its exit status.
#include <filesystem>
#include <span>
#include <string>

#include "cli/command_context.h"
#include "cli/console.h"

namespace velmora::cli {

// executableFolder: where the assets and the portable data folder are looked for (see
// program_folders.h). transport, when given, replaces the keyboards of --sim and of the system
// (for tests).
int RunCli(std::span<const std::string> args, const std::filesystem::path& executableFolder, const Console& io,
           KeyboardTransport* transport = nullptr);

}  // namespace velmora::cli

#pragma once
// velmora-cli from its argument list to its exit status.
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "cli/command_context.h"
#include "cli/command_table.h"
#include "cli/console.h"

namespace velmora::cli {

// The command line up to the command, taken apart before anything is read or written: either the
// exit status it ends with (--help, --version or a usage error, whose output is printed), or the
// command to run with its invocation (the folders not yet resolved).
struct CommandLine {
  std::optional<int> status;
  Invocation invocation;
  const CommandSpec* spec = nullptr;
};
CommandLine ParseCommandLine(std::span<const std::string> args, const Console& io);

// executableFolder: where the assets and the portable data folder are looked for (see
// program_folders.h). transport, when given, replaces the keyboards of --sim and of the system
// (for tests).
int RunCli(std::span<const std::string> args, const std::filesystem::path& executableFolder, const Console& io,
           KeyboardTransport* transport = nullptr);

}  // namespace velmora::cli

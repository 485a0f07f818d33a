#pragma once
// The commands of velmora-cli with their usage lines.
#include <span>
#include <string_view>

#include "cli/command_context.h"

namespace velmora::cli {

using CommandRunner = int (*)(const CommandContext&);

struct CommandSpec {
  std::string_view name;
  std::string_view usage;    // the command's arguments, as shown in usage lines
  std::string_view summary;  // one line for --help
  CommandRunner run;
};

std::span<const CommandSpec> Commands();
const CommandSpec* FindCommand(std::string_view name);
// The usage line of a command ("set NAME=VALUE..."), for messages about its arguments.
std::string_view UsageOf(std::string_view command);

// Runners, one per command (each in its own file).
int RunRead(const CommandContext& ctx);
int RunApply(const CommandContext& ctx);
int RunReset(const CommandContext& ctx);
int RunShow(const CommandContext& ctx);
int RunSet(const CommandContext& ctx);
int RunAssign(const CommandContext& ctx);
int RunMacro(const CommandContext& ctx);
int RunProfile(const CommandContext& ctx);

}  // namespace velmora::cli

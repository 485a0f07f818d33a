#pragma once
// The commands of velmora-cli with their usage lines.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/command_context.h"

namespace velmora::cli {

using CommandRunner = int (*)(const CommandContext&);

// What is wrong with a command's arguments: the usage line to show and the message (status 2).
struct ArgumentError {
  std::string_view usage;
  std::string message;
};
// Parses a command's own arguments as its runner does, reading and writing nothing; nothing when
// they are well formed. Whether a named macro or profile exists is left to the runner.
using ArgumentCheck = std::optional<ArgumentError> (*)(std::span<const std::string> args);

struct CommandSpec {
  std::string_view name;
  std::string_view usage;    // the command's arguments, as shown in usage lines
  std::string_view summary;  // one line for --help
  CommandRunner run;
  ArgumentCheck check;
  // The command takes the data folder's lock itself (doctor, which must report a held lock
  // instead of waiting for it, and finishes nothing a killed run left behind).
  bool locksDataFolderItself = false;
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
int RunDoctor(const CommandContext& ctx);

// Argument checks, one per command, each beside its runner.
std::optional<ArgumentError> CheckReadArguments(std::span<const std::string> args);
std::optional<ArgumentError> CheckApplyArguments(std::span<const std::string> args);
std::optional<ArgumentError> CheckResetArguments(std::span<const std::string> args);
std::optional<ArgumentError> CheckShowArguments(std::span<const std::string> args);
std::optional<ArgumentError> CheckSetArguments(std::span<const std::string> args);
std::optional<ArgumentError> CheckAssignArguments(std::span<const std::string> args);
std::optional<ArgumentError> CheckMacroArguments(std::span<const std::string> args);
std::optional<ArgumentError> CheckProfileArguments(std::span<const std::string> args);
std::optional<ArgumentError> CheckDoctorArguments(std::span<const std::string> args);

// The refusal of a command line with the error: its message and usage line, status 2.
int BadArgument(const Console& io, const ArgumentError& error);

}  // namespace velmora::cli

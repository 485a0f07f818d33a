#pragma once
// The command line before the command: the global options, then the command and its arguments.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velmora::cli {

struct Invocation {
  std::filesystem::path home;                     // the program folder
  std::optional<std::filesystem::path> simFile;   // --sim: the simulated keyboard's memory
  std::optional<std::filesystem::path> traceFile; // --trace: where exchanges are appended
  std::string command;
  std::vector<std::string> args;  // everything after the command, as given
};

enum class InvocationKind { Run, Help, Version, Bad };

struct ParsedInvocation {
  InvocationKind kind = InvocationKind::Bad;
  Invocation invocation;
  std::string error;  // for Bad: what was wrong
};

// args excludes the program name. defaultHome is used when --home is not given.
ParsedInvocation ParseInvocation(std::span<const std::string> args, const std::filesystem::path& defaultHome);

// The folder of the running executable (the default program folder).
std::filesystem::path ExecutableFolder(const char* argv0);

}  // namespace velmora::cli

#pragma once
// The command line before the command: the global options, then the command and its arguments.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/model/program_folders.h"

namespace velmora::cli {

struct Invocation {
  std::optional<std::filesystem::path> homeOption;  // --home: the data folder chosen
  ProgramFolders folders;  // the assets and the data folder, resolved after parsing
  std::optional<std::filesystem::path> simFile;   // --sim: the simulated keyboard's memory
  std::optional<std::filesystem::path> traceFile; // --trace: where exchanges are appended
  std::optional<std::string> language;            // --lang: a built-in language, instead of the usual choice
  std::string command;
  std::vector<std::string> args;  // everything after the command, as given
};

enum class InvocationKind { Run, Help, Version, Bad };

struct ParsedInvocation {
  InvocationKind kind = InvocationKind::Bad;
  Invocation invocation;
  std::string error;  // for Bad: what was wrong
};

// args excludes the program name. The folders are left for the caller to resolve.
ParsedInvocation ParseInvocation(std::span<const std::string> args);

// The folder of the running executable (where the folders are resolved from).
std::filesystem::path ExecutableFolder(const char* argv0);

}  // namespace velmora::cli

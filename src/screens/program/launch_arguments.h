#pragma once
// The window program's command line: --home DIR (the data folder; see program_folders.h for the
// default), --sim FILE (a simulated keyboard kept in FILE instead of a real one) and --lang CODE
// (the language of the windows, one of AvailableLanguages(); see language_choice.h), each also as
// --name=VALUE; -h / --help.
#include <optional>
#include <string>
#include <vector>

namespace velmora::screens {

struct LaunchArguments {
  std::optional<std::string> home;               // UTF-8, as given
  std::optional<std::string> simulatedKeyboard;  // UTF-8, as given
  std::optional<std::string> language;           // a language that has a file
};

struct LaunchArgumentsParse {
  std::optional<LaunchArguments> arguments;  // empty: do not start (help asked for, or an error)
  bool helpRequested = false;
  std::string message;  // the usage text, or the error followed by it
};

// `arguments` without the program's name.
LaunchArgumentsParse ParseLaunchArguments(const std::vector<std::string>& arguments);

}  // namespace velmora::screens

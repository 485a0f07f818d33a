#ifndef _WIN32
#include <cstdlib>
#include <iostream>

#include "cli/process_text.h"
#include "screens/program/language_choice.h"

namespace velmora::cli {

// The arguments are bytes the shell passed; they are used as they are (commands that store a
// name check that it is UTF-8).
std::vector<std::string> ProgramArguments(int argc, char** argv) {
  if (argc <= 1) return {};
  return {argv + 1, argv + argc};
}

std::string ProgramName(int argc, char** argv) { return argc > 0 && argv[0] != nullptr ? argv[0] : ""; }

std::ostream& StandardOutput() { return std::cout; }
std::ostream& StandardError() { return std::cerr; }

std::string SystemLocale() {
  return screens::MessagesLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace velmora::cli
#endif

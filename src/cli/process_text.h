#pragma once
// The process's own text: its arguments as UTF-8, and the streams its results and messages are
// written to. On Windows the arguments are taken from the UTF-16 command line (never the ANSI
// code page, which cannot hold most names), and a console is written to in UTF-16; text written
// to a file or a pipe is UTF-8 on every system.
#include <ostream>
#include <string>
#include <vector>

namespace velmora::cli {

// The arguments after the program name, UTF-8. argc and argv are what main was given.
std::vector<std::string> ProgramArguments(int argc, char** argv);
// The program name as given (argv[0]), UTF-8; empty when there is none.
std::string ProgramName(int argc, char** argv);

// Standard output and standard error as the program writes to them.
std::ostream& StandardOutput();
std::ostream& StandardError();

// The system's language as a locale name ("zh_CN.UTF-8", "en-US"): the locale of messages on
// Linux, the user's interface language on Windows.
std::string SystemLocale();

}  // namespace velmora::cli

/*
 * Prints a command's error to the error stream and returns the matching exit status, so callers
 * can report and return in one statement.
 */
#include "cli/console.h"

#include "cli/exit_status.h"

namespace velmora::cli {

int BadArgument(const Console& io, std::string_view usage, std::string_view what) {
  io.err << "velmora-cli: " << what << "\nusage: velmora-cli " << usage << "\n";
  return kBadArgument;
}

int Failure(const Console& io, std::string_view what) {
  io.err << "velmora-cli: " << what << "\n";
  return kFailure;
}

}  // namespace velmora::cli

#pragma once
// The exit statuses of velmora-cli; scripts rely on them.

namespace velmora::cli {

enum ExitStatus : int {
  kSuccess = 0,
  kFailure = 1,          // the operation ran but could not be completed (a file could not be written,
                         // a profile operation was refused)
  kBadArgument = 2,      // the command line was wrong; nothing was changed
  kNoKeyboard = 3,       // the keyboard was not found
  kNotAcknowledged = 4,  // the keyboard did not acknowledge a write
};

}  // namespace velmora::cli

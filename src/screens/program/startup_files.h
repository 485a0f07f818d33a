#pragma once
// The data files at the program's start, as every window program loads them: what a killed run
// left behind is finished and both files are read under the data folder's lock (so that they are
// read as one program left them), the key names are built, and from then on what another program
// saves in the files is noticed. A file that exists but cannot be read is left alone; its problem
// is handed back for the user.
#include <string>
#include <vector>

#include "screens/program_state.h"

namespace velmora::screens {

struct StartupFiles {
  std::vector<std::string> unreadable;  // why a file could not be read, one line per file
};

StartupFiles LoadDataFilesAtStartup(ProgramState& program);

// The message for a file that could not be read.
std::string UnreadableFileText(const std::string& problem);

}  // namespace velmora::screens

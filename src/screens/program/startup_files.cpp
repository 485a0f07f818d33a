#include "screens/program/startup_files.h"

#include <optional>

#include "core/model/configuration_guard.h"
#include "core/model/data_files.h"
#include "core/model/data_folder.h"
#include "core/model/keymap_at_startup.h"

namespace velmora::screens {

StartupFiles LoadDataFilesAtStartup(ProgramState& program) {
  StartupFiles result;
  std::optional<FolderLock> folderHeld(TakeDataFolderForWriting(program.programFolder));
  // The macro library (created, all zero, when missing); a file that cannot be read stays as it
  // is and saves refuse to replace it.
  std::string libraryProblem;
  if (LoadMacroLibrary(program.programFolder, program.macros, &libraryProblem) == LoadResult::Unreadable) {
    result.unreadable.push_back(libraryProblem);
  }
  program.keyNames = BuildKeyNameTable();
  // keymap.bin into the image and the key action table, and the synced copies.
  const StartupKeymap keymap = LoadKeymapAtStartup(program.programFolder, program.config, program.macros);
  program.configurationRead = MayWriteConfiguration(keymap.stored);
  program.filesSeen.Remember(program.programFolder, program.config, program.macros);
  if (keymap.unreadable) result.unreadable.push_back(keymap.problem);
  return result;
}

std::string UnreadableFileText(const std::string& problem) {
  return "cannot read " + problem + "; the file is left as it is and nothing is saved over it";
}

}  // namespace velmora::screens

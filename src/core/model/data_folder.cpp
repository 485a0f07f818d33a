#include "core/model/data_folder.h"

#include "core/macro/macro_slots.h"
#include "core/model/safe_file.h"
#include "core/profile/profile_manager.h"

namespace velmora {

DataFolderRecovery RecoverDataFolder(const std::filesystem::path& folder) {
  DataFolderRecovery recovery;
  recovery.leftoversRemoved = RemoveLeftoverTempFiles(folder) + RemoveLeftoverTempFiles(ProfileFolderOf(folder));
  recovery.macroCommitFinished = RecoverMacroCommit(folder);
  return recovery;
}

}  // namespace velmora

/*
 * Clears up what a killed run left, under the exclusive lock, since the recovery deletes and
 * completes files another process might be using.
 */
#include "core/model/data_folder.h"

#include "core/macro/macro_slots.h"
#include "core/model/safe_file.h"
#include "core/profile/profile_manager.h"

namespace velmora {

DataFolderRecovery RecoverDataFolder(const std::filesystem::path& folder) {
  DataFolderRecovery recovery;
  recovery.leftoversRemoved = RemoveLeftoverTempFiles(folder) + RemoveLeftoverTempFiles(ProfileFolderOf(folder));
  const MacroCommitRecovery macros = RecoverMacroCommit(folder);
  // Having nothing to finish counts as finished, so false covers both a failed commit and one that
  // waits; the next flag tells these apart.
  recovery.macroCommitFinished = macros == MacroCommitRecovery::NothingPending || macros == MacroCommitRecovery::Finished;
  recovery.macroCommitWaitsForConfiguration = macros == MacroCommitRecovery::WaitsForConfiguration;
  return recovery;
}

FolderLock TakeDataFolderForWriting(const std::filesystem::path& folder, std::chrono::milliseconds wait,
                                    DataFolderRecovery* recovery) {
  FolderLock lock = FolderLock::Acquire(folder, LockMode::Exclusive, wait);
  if (lock.held()) {
    const DataFolderRecovery done = RecoverDataFolder(folder);
    // Without the lock, the caller's recovery stays untouched.
    if (recovery) *recovery = done;
  }
  return lock;
}

}  // namespace velmora

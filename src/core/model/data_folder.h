#pragma once
// What a start in the data folder finishes of the run before: the temporary files of saves that
// were killed are removed (in the folder and its profile folder), and a macro commit that was cut
// short is completed. Call with the folder's lock held exclusively.
#include <chrono>
#include <cstddef>
#include <filesystem>

#include "core/model/folder_lock.h"

namespace velmora {

struct DataFolderRecovery {
  std::size_t leftoversRemoved = 0;
  bool macroCommitFinished = true;  // false: a cut-short macro commit could not be completed
  // The cut-short macro commit waits for a whole keymap.bin (a read of the keyboard stores one).
  bool macroCommitWaitsForConfiguration = false;
};

DataFolderRecovery RecoverDataFolder(const std::filesystem::path& folder);

// The data folder taken for a read-modify-write, the same way by the window and velmora-cli:
// exclusively, waiting up to `wait`; once held, what a killed run left behind is finished first
// (`recovery` receives what was done). InUse: nothing may be written; problem() names the holder.
FolderLock TakeDataFolderForWriting(const std::filesystem::path& folder,
                                    std::chrono::milliseconds wait = LockWaitFromEnvironment(),
                                    DataFolderRecovery* recovery = nullptr);

}  // namespace velmora

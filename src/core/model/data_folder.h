#pragma once
// What a start in the data folder finishes of the run before: the temporary files of saves that
// were killed are removed (in the folder and its profile folder), and a macro commit that was cut
// short is completed. Call with the folder's lock held exclusively.
#include <cstddef>
#include <filesystem>

namespace velmora {

struct DataFolderRecovery {
  std::size_t leftoversRemoved = 0;
  bool macroCommitFinished = true;  // false: a cut-short macro commit could not be completed
};

DataFolderRecovery RecoverDataFolder(const std::filesystem::path& folder);

}  // namespace velmora

#pragma once
// A look at the data folder that changes nothing: what each data file holds, judged by the rules
// the program loads them with, whether a macro change was cut short between MacroDefine.bin and
// keymap.bin, and the leftovers of killed saves. Call with the folder's lock held (shared is
// enough), so that the files are seen as one program left them.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "core/model/configuration_check.h"
#include "core/model/keymap_at_startup.h"
#include "core/model/safe_file.h"

namespace velmora {

struct DataFileState {
  FileReadStatus status = FileReadStatus::Missing;
  std::size_t size = 0;  // for Read: the file's size (at most one byte more than its layout)
  std::string problem;   // for Unreadable: why, with the path
};

struct ProfileFileState {
  std::filesystem::path file;
  DataFileState read;
  ImageContent content = ImageContent::NotAConfiguration;  // for Read
};

struct DataFilesInspection {
  DataFileState keymap;
  StoredConfiguration stored = StoredConfiguration::None;  // what keymap.bin holds, as at start-up
  DataFileState macros;
  bool macrosWhole = false;  // MacroDefine.bin holds the whole library, no more and no less
  std::vector<ProfileFileState> profiles;  // the profiles the profile manager lists
  bool macroCommitCutShort = false;
  std::vector<std::filesystem::path> leftovers;  // in the folder and its profile folder
};

DataFilesInspection InspectDataFiles(const std::filesystem::path& folder);

}  // namespace velmora

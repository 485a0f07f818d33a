/*
 * Gathers the condition of the keymap, the macro library and each profile into one result, with
 * any pending macro commit and leftover temporary files. Each file is read into a buffer that is
 * then cut to the size read, and the later judgements rely on that size.
 */
#include "core/model/data_files_check.h"

#include <algorithm>
#include <vector>

#include "core/macro/macro_slots.h"
#include "core/model/data_files.h"
#include "core/profile/profile_manager.h"

namespace velmora {

namespace {

namespace fs = std::filesystem;

// Reads the file with room for one byte beyond its layout, so that a longer file shows as such.
DataFileState ReadState(const fs::path& file, std::vector<std::uint8_t>& bytes) {
  const FileRead read = ReadRegularFile(file, bytes);
  bytes.resize(read.size);
  return {read.status, read.size, read.problem};
}

}  // namespace

DataFilesInspection InspectDataFiles(const fs::path& folder) {
  DataFilesInspection result;

  // The extra byte makes a longer file read as kKeymapFileSize + 1, which differs from a whole
  // one.
  std::vector<std::uint8_t> keymap(kKeymapFileSize + 1);
  result.keymap = ReadState(folder / kKeymapFileName, keymap);
  if (result.keymap.status == FileReadStatus::Read) {
    DeviceImage image;
    // A short file fills only the start of the image; the size passed below tells the judgement
    // how much was there.
    std::copy_n(keymap.begin(), std::min(keymap.size(), image.bytes.size()), image.bytes.begin());
    result.stored = StoredConfigurationOf(image, keymap.size());
  }

  std::vector<std::uint8_t> macros(library_layout::kSize + 1);
  result.macros = ReadState(folder / kMacroFileName, macros);
  result.macrosWhole = result.macros.status == FileReadStatus::Read && macros.size() == library_layout::kSize;

  const ProfileManager profiles(ProfileFolderOf(folder));
  for (const Profile& profile : profiles.Profiles()) {
    // No extra byte here: a longer profile is judged by its first kKeymapFileSize bytes.
    std::vector<std::uint8_t> bytes(kKeymapFileSize);
    ProfileFileState state{profile.file, ReadState(profile.file, bytes)};
    if (state.read.status == FileReadStatus::Read) state.content = JudgeConfigurationFile(bytes);
    result.profiles.push_back(std::move(state));
  }

  result.macroCommitCutShort = MacroCommitPending(folder);
  result.leftovers = FindLeftoverTempFiles(folder);
  for (fs::path& leftover : FindLeftoverTempFiles(ProfileFolderOf(folder)))
    result.leftovers.push_back(std::move(leftover));
  return result;
}

}  // namespace velmora

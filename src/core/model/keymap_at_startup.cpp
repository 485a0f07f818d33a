/*
 * Judges keymap.bin by length, then by content, and loads it at start-up. InspectKeymap reads into
 * a throwaway image, while LoadKeymapAtStartup fills the caller's Configuration; both leave the
 * verdict to StoredConfigurationOf.
 */
#include "core/model/keymap_at_startup.h"

#include <system_error>

#include "core/macro/macro_slots.h"
#include "core/model/configuration_check.h"
#include "core/model/data_files.h"
#include "core/model/safe_file.h"

namespace velmora {

StoredConfiguration StoredConfigurationOf(const DeviceImage& image, std::size_t fileSize) {
  // Length comes first: a short file cannot fill the image, so its content is not judged.
  if (fileSize < image_layout::kSize) return StoredConfiguration::Partial;
  switch (JudgeImage(image)) {
    case ImageContent::Configuration:
      return StoredConfiguration::Whole;
    case ImageContent::Blank:
      return StoredConfiguration::None;
    case ImageContent::NotAConfiguration:
      break;
  }
  return StoredConfiguration::Damaged;
}

StoredConfiguration InspectKeymap(const std::filesystem::path& folder) {
  DeviceImage image;
  const FileRead read = ReadRegularFile(folder / kKeymapFileName, image.bytes);
  if (read.status != FileReadStatus::Read) return StoredConfiguration::None;
  return StoredConfigurationOf(image, read.size);
}

StartupKeymap LoadKeymapAtStartup(const std::filesystem::path& folder, Configuration& config,
                                  const MacroLibrary& macros) {
  // With no file to load, records from an earlier use of `config` would otherwise survive.
  config.table.fill(KeyActionRecord{});
  StartupKeymap result;
  const std::filesystem::path file = folder / kKeymapFileName;
  std::error_code ec;
  // Only a name that leads nowhere counts as missing; anything else is loaded or reported.
  if (std::filesystem::status(file, ec).type() != std::filesystem::file_type::not_found) {
    if (LoadKeymap(folder, config, KeymapLoadMode::Normal, &result.problem) == LoadResult::Unreadable) {
      // `stored` stays None here, as for a missing file; only `unreadable` tells the two apart.
      result.unreadable = true;
    } else {
      const auto size = std::filesystem::file_size(file, ec);
      // Judged before the macro slots are rebuilt, so the verdict concerns the image as loaded.
      result.stored = ec ? StoredConfiguration::Partial : StoredConfigurationOf(config.image, size);
    }
  }
  // A macro commit that was cut short: the library is what the user last confirmed.
  if (MacroCommitPending(folder)) RebuildMacroSlots(macros, config.image);
  RefreshKeyIdentities(config.table);
  // Last, so that the copies follow the slot rebuild and the identity refresh.
  config.TakeSyncedCopies();
  return result;
}

}  // namespace velmora

#include "core/model/keymap_at_startup.h"

#include <system_error>

#include "core/macro/macro_slots.h"
#include "core/model/data_files.h"

namespace velmora {

StartupKeymap LoadKeymapAtStartup(const std::filesystem::path& folder, Configuration& config,
                                  const MacroLibrary& macros) {
  config.table.fill(KeyActionRecord{});
  StartupKeymap result;
  const std::filesystem::path file = folder / kKeymapFileName;
  std::error_code ec;
  // Only a name that leads nowhere counts as missing; anything else is loaded or reported.
  if (std::filesystem::status(file, ec).type() != std::filesystem::file_type::not_found) {
    if (LoadKeymap(folder, config, KeymapLoadMode::Normal, &result.problem) == LoadResult::Unreadable) {
      result.unreadable = true;
    } else {
      const auto size = std::filesystem::file_size(file, ec);
      result.stored = !ec && size >= image_layout::kSize ? StoredConfiguration::Whole : StoredConfiguration::Partial;
    }
  }
  // A macro commit that was cut short: the library is what the user last confirmed.
  if (MacroCommitPending(folder)) RebuildMacroSlots(macros, config.image);
  RefreshKeyIdentities(config.table);
  config.TakeSyncedCopies();
  return result;
}

}  // namespace velmora

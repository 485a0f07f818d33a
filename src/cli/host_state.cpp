#include "cli/host_state.h"

#include <system_error>

#include "cli/exit_status.h"
#include "core/macro/macro_slots.h"
#include "core/model/data_files.h"

namespace velmora::cli {

namespace fs = std::filesystem;

namespace {

// Only a name that leads nowhere counts as missing: anything else is loaded, or reported.
bool Missing(const fs::path& file) {
  std::error_code ec;
  return fs::status(file, ec).type() == fs::file_type::not_found;
}

int Unreadable(const CommandContext& ctx, const std::string& problem) {
  return Failure(ctx.io, "cannot read " + problem +
                             "; it is left as it is: make it a readable file or move it away, then try again");
}

}  // namespace

std::unique_ptr<HostState> LoadHostState(const CommandContext& ctx) {
  const fs::path& home = ctx.invocation.home;
  auto state = std::make_unique<HostState>();
  state->home = home;
  state->config.expectedVersion = ReadExpectedVersion(home);
  std::string problem;
  if (!Missing(home / kMacroFileName) &&
      LoadMacroLibrary(home, state->macros, &problem) == LoadResult::Unreadable) {
    Unreadable(ctx, problem);
    return nullptr;
  }
  if (!Missing(home / kKeymapFileName) &&
      LoadKeymap(home, state->config, KeymapLoadMode::Normal, &problem) == LoadResult::Unreadable) {
    Unreadable(ctx, problem);
    return nullptr;
  }
  // A macro commit that was cut short and could not be finished yet: the library is what the
  // user last confirmed, so the slots follow it.
  if (MacroCommitPending(home)) RebuildMacroSlots(state->macros, state->config.image);
  state->config.TakeSyncedCopies();
  return state;
}

bool SaveLiveKeymap(const HostState& state) {
  return SaveKeymap(state.home, state.config.image, state.config.table);
}

}  // namespace velmora::cli

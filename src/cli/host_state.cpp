/*
 * Loads the data folder into one HostState, tells whether its configuration may be changed, and
 * writes keymap.bin back. A command loads first, then asks RefuseWithoutConfiguration, then edits
 * and saves. `stored` links these steps: it records what keymap.bin held at loading, and saving
 * does not update it.
 */
#include "cli/host_state.h"

#include <system_error>

#include "cli/exit_status.h"
#include "core/model/configuration_guard.h"
#include "core/model/data_files.h"

namespace velmora::cli {

namespace fs = std::filesystem;

namespace {

// Only a name that leads nowhere counts as missing: anything else is loaded, or reported.
bool Missing(const fs::path& file) {
  // With an error code, status() does not throw, and a failure such as denied permission is not
  // reported as not_found, so the file still goes to the loader. Links are followed: a dangling
  // one counts as missing.
  std::error_code ec;
  return fs::status(file, ec).type() == fs::file_type::not_found;
}

int Unreadable(const CommandContext& ctx, const std::string& problem) {
  return Failure(ctx.io, "cannot read " + problem +
                             "; it is left as it is: make it a readable file or move it away, then try again");
}

}  // namespace

std::unique_ptr<HostState> LoadHostState(const CommandContext& ctx) {
  const fs::path& home = ctx.invocation.folders.data;
  auto state = std::make_unique<HostState>();
  state->home = home;
  state->config.expectedVersion = ReadExpectedVersion(ctx.invocation.folders);
  std::string problem;
  // The macros come before the keymap because LoadKeymapAtStartup is handed them.
  if (!Missing(home / kMacroFileName) &&
      LoadMacroLibrary(home, state->macros, &problem) == LoadResult::Unreadable) {
    Unreadable(ctx, problem);
    return nullptr;
  }
  const StartupKeymap keymap = LoadKeymapAtStartup(home, state->config, state->macros);
  if (keymap.unreadable) {
    Unreadable(ctx, keymap.problem);
    return nullptr;
  }
  state->stored = keymap.stored;
  return state;
}

int RefuseWithoutConfiguration(const Console& io, const HostState& state) {
  switch (CheckConfigurationWritable(state.stored)) {
    case WriteRefusal::None:
      return kSuccess;
    case WriteRefusal::NothingRead:
      return Failure(io, "keymap.bin holds no configuration read from the keyboard; run `velmora-cli read` "
                         "first, then repeat the command");
    case WriteRefusal::DamagedFile:
      return Failure(io, "keymap.bin holds no configuration the keyboard could hold (damaged?); nothing was "
                         "changed; run `velmora-cli read` to take the keyboard's configuration again, then repeat the "
                         "command");
    // Leaves the switch so that the short-file message also ends the function for a value outside
    // the enumerators.
    case WriteRefusal::ShortFile:
      break;
  }
  return Failure(io, "keymap.bin is shorter than a whole configuration (damaged?); nothing was changed; run "
                     "`velmora-cli read` to take the keyboard's configuration again, then repeat the command");
}

// Does not look at state.stored, so a command that edits the stored configuration has to pass
// RefuseWithoutConfiguration first.
bool SaveLiveKeymap(const HostState& state, std::string* problem) {
  return SaveKeymap(state.home, state.config.image, state.config.table, problem);
}

}  // namespace velmora::cli

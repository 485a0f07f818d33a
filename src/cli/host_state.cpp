#include "cli/host_state.h"

#include <system_error>

#include "core/model/data_files.h"

namespace velmora::cli {

namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& file) {
  std::error_code ec;
  return fs::exists(file, ec);
}

}  // namespace

std::unique_ptr<HostState> LoadHostState(const fs::path& home) {
  auto state = std::make_unique<HostState>();
  state->home = home;
  state->config.expectedVersion = ReadExpectedVersion(home);
  if (Exists(home / kMacroFileName)) LoadMacroLibrary(home, state->macros);
  if (Exists(home / kKeymapFileName)) LoadKeymap(home, state->config, KeymapLoadMode::Normal);
  state->config.TakeSyncedCopies();
  return state;
}

bool SaveLiveKeymap(const HostState& state) {
  return SaveKeymap(state.home, state.config.image, state.config.table);
}

}  // namespace velmora::cli

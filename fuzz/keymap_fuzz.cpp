// keymap.bin and profile files: the input is the file. It is loaded by every loader the program
// uses (the start-up load, the normal and table-only reloads, a profile import), and what was
// loaded is then used as the program uses it: shown by `show` (text and JSON), compared with the
// factory state, compared region by region with the keyboard's (what an apply would send), and
// searched for the host action of every event byte.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <vector>

#include "cli/host_state.h"
#include "cli/key_view.h"
#include "cli/show_output.h"
#include "core/keymap/host_actions.h"
#include "core/keymap/recording_launcher.h"
#include "core/model/configuration_check.h"
#include "core/model/data_files.h"
#include "core/model/keymap_at_startup.h"
#include "core/profile/profile_manager.h"
#include "fuzz_support.h"

using namespace velmora;

namespace {

// Large objects live for the whole run: allocating them for each input would cost more than
// the work they are for.
struct Objects {
  Configuration blank;
  Configuration startup;
  Configuration reloaded;
  Configuration imported;
  MacroLibrary library;
  cli::HostState state;
  std::vector<cli::KeyView> keys;
};
Objects& objects = *new Objects;

void Show(const Configuration& config) {
  objects.state.config = config;
  RecomputeChangedFlags(objects.state.config);
  objects.keys.clear();
  for (std::size_t k = 0; k < kKeyCount; ++k) objects.keys.push_back(cli::ViewOfKey(objects.state.config, k));
  std::ostringstream text, json;
  cli::PrintShowText(text, objects.state, objects.keys);
  cli::PrintShowJson(json, objects.state, objects.keys);
}

void RunHostActions(const KeyActionTable& table) {
  RecordingLauncher launcher;
  for (unsigned code = 0; code < 256; ++code) RunHostAction(table, static_cast<std::uint8_t>(code), launcher);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = fuzz::PutFile(kKeymapFileName, {data, size});
  const auto& folder = fuzz::FuzzFolder();

  Configuration& startup = objects.startup;
  startup = objects.blank;
  const StartupKeymap loaded = LoadKeymapAtStartup(folder, startup, objects.library);
  VELMORA_FUZZ_EXPECT(!loaded.unreadable);
  // Whole exactly when the content is a configuration (size alone is never enough).
  const ImageContent content = JudgeConfigurationFile({data, std::min(size, kKeymapFileSize)});
  VELMORA_FUZZ_EXPECT((loaded.stored == StoredConfiguration::Whole) ==
                      (size >= image_layout::kSize && JudgeImage(startup.image) == ImageContent::Configuration));

  // The reloads over a configuration that holds something already.
  Configuration& reloaded = objects.reloaded;
  reloaded = startup;
  VELMORA_FUZZ_EXPECT(LoadKeymap(folder, reloaded, KeymapLoadMode::TableOnly) == LoadResult::Loaded);
  VELMORA_FUZZ_EXPECT(reloaded.image == startup.image);
  VELMORA_FUZZ_EXPECT(LoadKeymap(folder, reloaded, KeymapLoadMode::Normal) == LoadResult::Loaded);

  Configuration& imported = objects.imported;
  imported = objects.blank;
  const ConfigurationFileRead read = ReadConfigurationFile(file, imported.image, imported.table);
  VELMORA_FUZZ_EXPECT((read == ConfigurationFileRead::NotAProfile) == (content == ImageContent::NotAConfiguration));
  if (read == ConfigurationFileRead::Factory) VELMORA_FUZZ_EXPECT(imported.image == FactoryConfiguration().image);

  Show(startup);
  static const DeviceImage factory = FactoryConfiguration().image;
  if (startup.image == factory) VELMORA_FUZZ_EXPECT(!CompareRegions(startup.image, factory).Any());
  VELMORA_FUZZ_EXPECT(!CompareRegions(startup.image, startup.image).Any());
  RunHostActions(startup.table);
  return 0;
}

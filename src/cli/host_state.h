#pragma once
// The host configuration the commands work on: what the program loads at start-up (keymap.bin
// and MacroDefine.bin from the data folder, VER.bin) and the key name table.
#include <filesystem>
#include <memory>

#include "cli/command_context.h"
#include "core/keymap/key_name_table.h"
#include "core/macro/macro_library.h"
#include "core/model/configuration.h"
#include "core/model/keymap_at_startup.h"

#include "cli/console.h"

namespace velmora::cli {

struct HostState {
  std::filesystem::path home;  // the data folder
  Configuration config;
  MacroLibrary macros;
  KeyNameTable keyNames = BuildKeyNameTable();
  StoredConfiguration stored = StoredConfiguration::None;  // what keymap.bin held
};

// Loads the data files with the window's own start-up steps (keymap.bin as the window loads it,
// records with their keys' default codes, synced copies taken). A missing file is not created
// here: its part stays as the program holds it before creating the file (all zero), and the file
// is written when a command saves. A data file that exists but cannot be read is reported (with
// its path) and left alone: the result is then null and the command ends with kFailure.
std::unique_ptr<HostState> LoadHostState(const CommandContext& ctx);

// Every command that changes the configuration (and apply, which sends it) needs the whole
// configuration read from the keyboard first: otherwise the parts nobody read or set (all zero)
// would later reach the keyboard as if the user had chosen them. Returns 0 when keymap.bin held
// a whole image; otherwise says to run `read` first and returns kFailure.
int RefuseWithoutConfiguration(const Console& io, const HostState& state);

// keymap.bin from the live image and table; false when it could not be written (`problem` then
// names the file and the system's reason).
bool SaveLiveKeymap(const HostState& state, std::string* problem = nullptr);

}  // namespace velmora::cli

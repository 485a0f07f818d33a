#pragma once
// The host configuration the commands work on: what the program loads from its folder at
// start-up (keymap.bin, MacroDefine.bin, VER.bin) and the key name table.
#include <filesystem>
#include <memory>

#include "cli/command_context.h"
#include "core/keymap/key_name_table.h"
#include "core/macro/macro_library.h"
#include "core/model/configuration.h"

namespace velmora::cli {

struct HostState {
  std::filesystem::path home;
  Configuration config;
  MacroLibrary macros;
  KeyNameTable keyNames = BuildKeyNameTable();
};

// Loads the data files as the program does at start-up and takes the synced copies. A missing
// file is not created here: its part stays as the program holds it before creating the file
// (all zero), and the file is written when a command saves. A data file that exists but cannot be
// read is reported (with its path) and left alone: the result is then null and the command ends
// with kFailure.
std::unique_ptr<HostState> LoadHostState(const CommandContext& ctx);

// keymap.bin from the live image and table; false when it could not be written.
bool SaveLiveKeymap(const HostState& state);

}  // namespace velmora::cli

#pragma once
// What every window of the program shares: the data and assets folders, the configuration, the
// macro library, the key names, whether a configuration was read, what the window last saw of
// the data files, and the program's services (keyboard link, launcher). Owned by the program's
// shell and lent to every screen; each screen keeps its own state.
#include <filesystem>
#include <functional>

#include "core/device/device_link.h"
#include "core/keymap/key_name_table.h"
#include "core/keymap/launcher.h"
#include "core/macro/macro_library.h"
#include "core/model/configuration.h"
#include "core/model/data_files_seen.h"
#include "core/model/program_folders.h"

namespace velmora::screens {

struct ProgramState {
  // The data folder: keymap.bin, MacroDefine.bin, Configure/ (see core/model/program_folders.h).
  std::filesystem::path programFolder;
  // The assets: png/ (the skin), the shipped VER.bin and profiles, the update program.
  std::filesystem::path assetsFolder;
  // The skin pictures' folder (png/ of the assets): every window and dialog draws from it.
  std::filesystem::path skinFolder() const { return assetsFolder / kSkinFolderName; }
  Configuration config;
  MacroLibrary macros;
  KeyNameTable keyNames = BuildKeyNameTable();
  // The image is a whole configuration: read from the keyboard, from a whole keymap.bin or from a
  // loaded profile. Until then keymap.bin is never written (nor a profile saved) from it: the
  // parts nobody read would later be taken for the keyboard's configuration.
  bool configurationRead = false;
  // What the window last loaded from or wrote to keymap.bin and MacroDefine.bin, to notice what
  // another program saves there meanwhile.
  DataFilesSeen filesSeen;

  // The keyboard link (both interfaces, the listener, the start-up reader). Owned by the
  // program's shell, which connects it at start-up and on arrival and disconnects it on removal
  // and at shutdown; null in tests that build a window alone.
  DeviceLink* link = nullptr;
  // Opens files, folders, programs and web addresses (host-side actions, the update program,
  // the home page). Owned by the shell; tests put a RecordingLauncher here.
  Launcher* launcher = nullptr;

  // Hides the main window into the notification area (minimise button, cancel). Where the
  // desktop has no notification area the window is minimised instead, so that it stays
  // reachable. Set by the shell; unset in tests that build a window alone.
  std::function<void()> hideMainWindow;
  // Returns once the start-up reader has handed its read over (at once when none runs), with the
  // events flowing meanwhile. Save, cancel and restore call it first: the hand-over replaces the
  // image and its synced copy, so anything they did before it would be undone by it while the
  // keyboard kept it. Set by the shell; unset in tests that build a window alone.
  std::function<void()> awaitStartupRead;
};

}  // namespace velmora::screens

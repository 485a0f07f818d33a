#pragma once
// The program-wide state of the desktop application, owned by the application object and lent to
// every window and dialog. It holds only core objects; the windows keep their own UI state.
#include <filesystem>
#include <functional>

#include "core/device/device_link.h"
#include "core/keymap/key_name_table.h"
#include "core/keymap/launcher.h"
#include "core/macro/macro_library.h"
#include "core/model/configuration.h"

namespace velmora::gui {

struct AppContext {
  std::filesystem::path programFolder;  // keymap.bin, MacroDefine.bin, VER.bin, png/, Configure/
  Configuration config;
  MacroLibrary macros;
  KeyNameTable keyNames = BuildKeyNameTable();
  // Hides the main window into the notification area (minimise button, cancel). Where the
  // desktop has no notification area the window is minimised instead, so that it stays
  // reachable. Set by the application shell; unset in tests that build a window alone.
  std::function<void()> hideMainWindow;
  // The keyboard link (both interfaces and the link's threads), owned by the application shell;
  // null while the program runs without one (tests of a window alone).
  DeviceLink* link = nullptr;
  // Opens files, folders, programs and web addresses; owned by the application shell.
  Launcher* launcher = nullptr;
};

}  // namespace velmora::gui

#pragma once
// The program-wide state of the desktop application, owned by the application object and lent to
// every window and dialog. It holds only core objects; the windows keep their own UI state.
#include <filesystem>

#include "core/keymap/key_name_table.h"
#include "core/macro/macro_library.h"
#include "core/model/configuration.h"

namespace velmora::gui {

struct AppContext {
  std::filesystem::path programFolder;  // keymap.bin, MacroDefine.bin, VER.bin, png/, Configure/
  Configuration config;
  MacroLibrary macros;
  KeyNameTable keyNames = BuildKeyNameTable();
  // The device session (the keyboard link and its threads) is added here by the application
  // shell once the keyboard link exists.
};

}  // namespace velmora::gui

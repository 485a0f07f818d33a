#pragma once
// The program-wide state of the desktop application (the screens' ProgramState) and the one Qt
// service every dialog that captures keys shares: the keyboard hook.
#include "screens/program_state.h"

namespace velmora::gui {

class KeyHook;

struct AppContext : screens::ProgramState {
  // The keyboard hook through which dialogs capture and record keys. Owned by the application
  // shell; tests put a FakeKeyHook here.
  KeyHook* keyHook = nullptr;
};

}  // namespace velmora::gui

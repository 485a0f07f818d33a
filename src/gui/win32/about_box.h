#pragma once
// The About box on Windows: the program icon, its name and version, and an OK button, owned by
// the main window (the system's message box with the program's icon).
#include "gui/win32/windows_api.h"

namespace velmora::win32 {

void ShowAboutBox(HWND owner);

}  // namespace velmora::win32

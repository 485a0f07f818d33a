#pragma once
// A screen's context menu (screens' MenuEntry lists, with their submenus) as a system pop-up
// menu at a point of the screen: the command chosen, 0 when the menu was closed without one.
#include "gui/win32/windows_api.h"

#include <vector>

#include "screens/macro_manager/macro_manager_layout.h"

namespace velmora::win32 {

int ChooseFromMenu(HWND owner, const std::vector<screens::MenuEntry>& entries, POINT at);

}  // namespace velmora::win32

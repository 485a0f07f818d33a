#pragma once
// The advanced page's choosers on Windows: the system's open dialog for the sound, program and
// file rows (the row's file type only, starting in the user's home folder), its folder chooser
// (IFileOpenDialog picking folders) for the folder row.
#include "gui/win32/windows_api.h"

#include "screens/key_assignment/key_assignment_screen.h"

namespace velmora::win32 {

screens::BrowseChoice ChooseHostActionPath(HWND owner, int row);

}  // namespace velmora::win32

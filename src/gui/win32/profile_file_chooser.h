#pragma once
// The profile manager's export and import file choosers as the system's save and open dialogs:
// .bin files only, starting in the user's home folder, a typed name without an extension made a
// .bin file, and the save dialog asking before it replaces a file.
#include "gui/win32/windows_api.h"

#include <filesystem>
#include <optional>

#include "screens/profile_manager/profile_manager_screen.h"

namespace velmora::win32 {

// The chosen file, or nothing when the user cancelled.
std::optional<std::filesystem::path> ChooseProfileFile(HWND owner, const screens::ProfileFileChooser& chooser);

}  // namespace velmora::win32

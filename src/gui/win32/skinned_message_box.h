#pragma once
// The program's message box on Windows, in the look of the skinned windows: the window's dark
// ground, light plain text (never markup: texts may carry file names) wrapped to a readable width,
// and text-only buttons "确定" and "取消". Return answers with the focused button (the default one
// when the box opens), Escape and the close box with the escape button; the owner is disabled
// while it is open.
#include <string>

#include "gui/win32/windows_api.h"
#include "screens/message_box.h"

namespace velmora::win32 {

screens::MessageButton RunSkinnedMessageBox(HWND owner, const std::string& caption, const std::string& text,
                                            screens::MessageBoxButtons buttons);

}  // namespace velmora::win32

#pragma once
// The screens' questions and messages as skinned message boxes owned by a window: the buttons and
// the default button follow the screens' message box rules (ButtonsFor).
#include "gui/win32/windows_api.h"

#include <functional>

#include "screens/prompts.h"

namespace velmora::win32 {

// `owner` is asked for at each question (the window may not exist yet when the prompts are made).
screens::Prompts MessageBoxPrompts(std::function<HWND()> owner);

}  // namespace velmora::win32

#pragma once
// What the program's skinned dialogs share on Windows: the message loop that keeps a dialog modal,
// and their picture (the dialog's background, then what its screen paints).
#include <functional>

#include "gui/win32/back_buffer.h"
#include "gui/win32/skin_fonts.h"
#include "gui/win32/skin_pictures.h"
#include "gui/win32/windows_api.h"
#include "screens/canvas.h"

namespace velmora::win32 {

// Runs the program's messages until `open` turns false (the dialog ended it) or the program is
// quitting; the quit is passed on, so that the program's own loop hears it too.
void RunModalLoop(const bool& open);

// Composes the dialog's picture in its buffer and asks the window to show it.
void PaintDialog(HWND window, BackBuffer& buffer, SkinPictures& pictures, SkinFonts& fonts,
                 const screens::Picture& background, const std::function<void(screens::Canvas&)>& paint);

}  // namespace velmora::win32

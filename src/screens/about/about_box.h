#pragma once
// The About box: the program icon, its name and version, and an OK button, reached from the main
// window's window menu (the window has no title bar, so that menu is the only way to it). Its
// texts: Text("about.caption"), Text("about.text"), Text("about.ok") and the menu's item
// Text("about.menu").
#include "screens/text/texts.h"

namespace velmora::screens {

inline constexpr int kAboutIconSize = 32;

}  // namespace velmora::screens

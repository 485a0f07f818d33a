#pragma once
// How the program shows itself on the desktop: the name and icon of its desktop entry (the build
// passes the entry's id and name, which the installed .desktop file carries too). The window
// title, the notification icon and the About box use them.
#include <QIcon>

#ifndef VELMORA_APP_ID
#define VELMORA_APP_ID "com.velmora.Configurator"
#endif
#ifndef VELMORA_APP_NAME
#define VELMORA_APP_NAME "Velmora"
#endif

namespace velmora::gui {

// The desktop entry's file name without ".desktop"; also the icon's name in the icon theme.
inline constexpr char kDesktopEntryId[] = VELMORA_APP_ID;
inline constexpr char kDesktopEntryName[] = VELMORA_APP_NAME;

// The desktop entry's icon from the icon theme (an installed copy), else the same picture
// compiled into the program (icon 128).
QIcon ProgramIcon();

}  // namespace velmora::gui

/*
 * Looks up the program's icon; the built-in fallback is loaded even when the theme has one.
 */
#include "gui/qt/app/desktop_identity.h"

#include "gui/qt/ui/skin_resources.h"

namespace velmora::gui {

QIcon ProgramIcon() { return QIcon::fromTheme(QString::fromLatin1(kDesktopEntryId), LoadIconResource(128)); }

}  // namespace velmora::gui

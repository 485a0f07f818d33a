#include "gui/app/desktop_identity.h"

#include "gui/ui/skin_resources.h"

namespace velmora::gui {

QIcon ProgramIcon() { return QIcon::fromTheme(QString::fromLatin1(kDesktopEntryId), LoadIconResource(128)); }

}  // namespace velmora::gui

#pragma once
// The catalogue's texts (screens/text/texts.h) as Qt takes them.
#include <QString>

#include "screens/text/texts.h"

namespace velmora::gui {

inline QString UiText(screens::TextKey key) { return QString::fromStdString(screens::Text(key)); }

}  // namespace velmora::gui

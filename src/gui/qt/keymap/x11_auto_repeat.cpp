#include "gui/qt/keymap/x11_auto_repeat.h"

#include <QGuiApplication>

// Xlib's headers define macros (Bool, None, KeyPress...) that clash with Qt's names: they come
// last and stay in this file.
#include <X11/XKBlib.h>

namespace velmora::gui {

bool AskForDetectableAutoRepeat() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return false;
  Bool supported = False;
  return XkbSetDetectableAutoRepeat(display, True, &supported) && supported;
}

}  // namespace velmora::gui

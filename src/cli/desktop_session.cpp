/*
 * Works out the window system from four environment values passed in as strings, where empty means
 * unset. A Qt platform setting decides first; without one, the display variables do. The values
 * that are set are also joined as evidence.
 */
#include "cli/desktop_session.h"

namespace velmora::cli {

DesktopSession DesktopSessionFrom(const std::string& qtPlatform, const std::string& waylandDisplay,
                                  const std::string& display, const std::string& sessionType) {
  DesktopSession session;
  auto note = [&](const char* name, const std::string& value) {
    if (value.empty()) return;
    if (!session.evidence.empty()) session.evidence += ", ";
    session.evidence += std::string(name) + "=" + value;
  };
  note("XDG_SESSION_TYPE", sessionType);
  note("QT_QPA_PLATFORM", qtPlatform);
  note("WAYLAND_DISPLAY", waylandDisplay);
  note("DISPLAY", display);
  if (qtPlatform.starts_with("xcb")) {
    session.system = display.empty() ? WindowSystem::NoDisplay : WindowSystem::X11;
  } else if (qtPlatform.starts_with("wayland")) {
    // Matching the start also accepts lists such as "wayland;xcb".
    session.system = waylandDisplay.empty() ? WindowSystem::NoDisplay : WindowSystem::Wayland;
  } else if (!qtPlatform.empty()) {
    session.system = WindowSystem::NoDisplay;  // offscreen, vnc, ...: no desktop of the user's
  } else if (!waylandDisplay.empty()) {
    // Wayland is tested before X11 because Wayland sessions often set DISPLAY too, for XWayland.
    session.system = WindowSystem::Wayland;
  } else if (!display.empty()) {
    session.system = WindowSystem::X11;
  }
  return session;
}

}  // namespace velmora::cli

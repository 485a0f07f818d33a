#pragma once
// Where the window would run from this environment, and so what its key capture can take: on
// X11 it grabs the whole keyboard; on Wayland it gets only the keys typed into its own window.
// The platform halves (desktop_session_posix.cpp, desktop_session_windows.cpp) read the
// environment; DesktopSessionFrom is the rule on its own.
#include <string>

namespace velmora::cli {

enum class WindowSystem { X11, Wayland, NoDisplay, Windows };

struct DesktopSession {
  WindowSystem system = WindowSystem::NoDisplay;
  std::string evidence;  // the variables it was decided from, as "NAME=value" pairs
};

// The environment's values, empty when unset. Qt takes QT_QPA_PLATFORM when set, else Wayland
// when WAYLAND_DISPLAY is set, else X11 when DISPLAY is.
DesktopSession DesktopSessionFrom(const std::string& qtPlatform, const std::string& waylandDisplay,
                                  const std::string& display, const std::string& sessionType);

DesktopSession ThisDesktopSession();

}  // namespace velmora::cli

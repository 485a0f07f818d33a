/*
 * Feeds four environment variables to DesktopSessionFrom, which makes the decision; compiled
 * everywhere but on Windows.
 */
#ifndef _WIN32
#include <cstdlib>

#include "cli/desktop_session.h"

namespace velmora::cli {

namespace {
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  // A std::string must not be built from the null that getenv returns for an unset variable.
  return value ? value : "";
}
}  // namespace

DesktopSession ThisDesktopSession() {
  return DesktopSessionFrom(Variable("QT_QPA_PLATFORM"), Variable("WAYLAND_DISPLAY"), Variable("DISPLAY"),
                            Variable("XDG_SESSION_TYPE"));
}

}  // namespace velmora::cli
#endif

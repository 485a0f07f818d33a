/*
 * Answers Windows without consulting the environment, so the evidence stays empty.
 */
#ifdef _WIN32
#include "cli/desktop_session.h"

namespace velmora::cli {

DesktopSession ThisDesktopSession() { return {WindowSystem::Windows, ""}; }

}  // namespace velmora::cli
#endif

/*
 * Looks up a path's type, owner, group and mode with stat, then asks the system separately about
 * access; a path that is relative or cannot be examined yields the defaults.
 */
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/device/device_node.h"

namespace velmora {

DeviceNodeAccess InspectDeviceNode(const std::string& path) {
  DeviceNodeAccess access;
  struct stat st {};
  if (path.empty() || path[0] != '/' || ::stat(path.c_str(), &st) != 0) return access;
  access.isNode = S_ISCHR(st.st_mode);
  // The result may be overwritten by later lookups, so the name is copied at once.
  const passwd* user = ::getpwuid(st.st_uid);
  access.owner = user ? user->pw_name : std::to_string(st.st_uid);
  const group* grp = ::getgrgid(st.st_gid);
  access.group = grp ? grp->gr_name : std::to_string(st.st_gid);
  access.mode = static_cast<unsigned>(st.st_mode) & 0777u;
  access.readable = ::access(path.c_str(), R_OK) == 0;
  access.writable = ::access(path.c_str(), W_OK) == 0;
  return access;
}

}  // namespace velmora

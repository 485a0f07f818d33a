#pragma once
// Who may open a HID interface's device node: on Linux the hidraw node's owner, group and mode,
// and whether this user can read and write it (udev's uaccess rule grants it through an ACL,
// which the mode does not show, so the answer comes from access(2)). Elsewhere a path names no
// such node. The platform halves are device_node_posix.cpp and device_node_windows.cpp.
#include <string>

namespace velmora {

struct DeviceNodeAccess {
  bool isNode = false;  // the path is a character device of this system (hidraw)
  std::string owner;    // user name, or the number when it has none
  std::string group;
  unsigned mode = 0;  // the permission bits, e.g. 0600
  bool readable = false;  // by this process
  bool writable = false;
};

DeviceNodeAccess InspectDeviceNode(const std::string& path);

// "crw-rw----" style text of the permission bits of a character device.
std::string DeviceModeText(unsigned mode);

}  // namespace velmora

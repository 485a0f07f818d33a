#include "core/device/device_node.h"

namespace velmora {

// Windows opens a HID interface by its device interface path; no file modes stand in the way.
DeviceNodeAccess InspectDeviceNode(const std::string&) { return {}; }

}  // namespace velmora

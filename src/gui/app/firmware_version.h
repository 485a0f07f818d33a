#pragma once
// Whether the attached keyboard's firmware is older than the one this release was built for.
#include "core/model/device_image.h"

namespace velmora::gui {

// True when the keyboard is older than expected: a lower major, or the same major and a lower
// minor (unsigned bytes). A keyboard newer than expected is accepted as it is.
constexpr bool FirmwareUpdateProposed(ExpectedVersion expected, DeviceVersion device) {
  if (expected.major != device.major) return expected.major > device.major;
  return expected.minor > device.minor;
}

}  // namespace velmora::gui

/*
 * Spells out mode bits 8 down to 0, so 0640 becomes crw-r-----.
 */
#include "core/device/device_node.h"

namespace velmora {

std::string DeviceModeText(unsigned mode) {
  std::string text = "c";
  const char* letters = "rwx";
  for (int bit = 8; bit >= 0; --bit) text += (mode & (1u << bit)) ? letters[(8 - bit) % 3] : '-';
  return text;
}

}  // namespace velmora

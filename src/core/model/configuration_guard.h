#pragma once
// Never write what nobody read: the program writes a configuration to the keyboard, keymap.bin or
// a profile only while it holds a whole one, read from the keyboard, from a whole keymap.bin,
// reset to the factory's or loaded from a profile. Otherwise the parts nobody read or set (zeros)
// would later be taken for the keyboard's configuration, as if the user had chosen them.
#include <cstdint>

#include "core/model/keymap_at_startup.h"

namespace velmora {

// Why the configuration held may not be written, or None when it may.
enum class WriteRefusal : std::uint8_t {
  None,
  NothingRead,  // no keymap.bin, and nothing read or loaded since
  ShortFile,    // keymap.bin is shorter than a whole configuration
  DamagedFile,  // keymap.bin holds no configuration the keyboard could hold
};

// From what keymap.bin held when the program loaded it. Once a whole configuration was read from
// the keyboard, reset or loaded from a profile, the program holds a whole one whatever the file held.
WriteRefusal CheckConfigurationWritable(StoredConfiguration loaded);
inline bool MayWriteConfiguration(StoredConfiguration loaded) {
  return CheckConfigurationWritable(loaded) == WriteRefusal::None;
}

}  // namespace velmora

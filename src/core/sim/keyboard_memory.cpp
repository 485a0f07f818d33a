/*
 * Builds the memory of a fresh keyboard by laying the factory key table over the defaults in
 * KeyboardMemory.
 */
#include "core/sim/keyboard_memory.h"

#include <algorithm>

#include "core/model/key_tables.h"

namespace velmora::sim {

KeyboardMemory FactoryMemory() {
  KeyboardMemory memory;
  const auto& factory = FactoryKeyTable();
  // An entry takes 4 bytes; the bytes after the last factory entry keep their initial zeros.
  for (std::size_t e = 0; e < factory.size(); ++e) {
    std::ranges::copy(factory[e], memory.keyTable.begin() + 4 * e);
  }
  memory.keyEnableMask.fill(0xFF);
  return memory;
}

}  // namespace velmora::sim

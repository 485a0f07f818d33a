#pragma once
// Keys follow their macro. A key that plays a macro stores the macro's position in the list
// (the keyboard slot that plays it) in its key entry {4, 1, position, 0} and in its key action
// record. When New, Delete, a rename or a sort moves macros, each such key is given its macro's
// new position; a key whose macro is gone (or has no slot any more) gets its own code back, as
// restoring its default would, and is marked changed so that the next save sends it.
#include <cstddef>
#include <vector>

#include "core/keymap/key_name_table.h"
#include "core/macro/macro_library.h"
#include "core/macro/macro_moves.h"
#include "core/model/configuration.h"

namespace velmora {

struct KeysFollowResult {
  std::vector<std::size_t> moved;  // keys that now name their macro's new position
  std::vector<std::size_t> reset;  // keys whose macro is gone: their own code back
};

// Applies the moves to the live key table and key action records, then rebuilds the macro slots
// from `library` (the library after the moves). The synced copies stay as the keyboard holds
// them, so the next save sends the changed key table and slots.
KeysFollowResult FollowMacroMoves(Configuration& config, const MacroLibrary& library, const MacroMoves& moves,
                                  const KeyNameTable& names);

}  // namespace velmora

#pragma once
// After a read of the keyboard: the keys whose saved assignment (their key action record in
// keymap.bin) the keyboard does not hold, because it was reset or changed elsewhere, get that
// assignment back in the image, so that the window marks them and the next apply sends them.
#include <cstddef>
#include <optional>

#include "core/keymap/key_name_table.h"
#include "core/macro/macro_library.h"
#include "core/model/configuration.h"
#include "core/model/key_tables.h"

namespace velmora {

// The entry that key `key`'s record stands for, as the assignment made it; nothing for an
// untouched record (the keyboard's entry stands), a choice begun and not completed, a macro the
// library no longer has, or a function the catalogue does not know.
std::optional<KeyEntry> SavedEntryOf(std::size_t key, const KeyActionRecord& record, const KeyNameTable& names,
                                     const MacroLibrary& macros);

// Puts each assignable key's saved entry into the image where the image (just read) differs;
// when a key gets a macro back, the macro slots are rebuilt from the library. The synced image
// stays what the keyboard holds; the marks are recomputed. Returns the number of keys changed.
std::size_t RestoreSavedAssignments(Configuration& config, const KeyNameTable& names, const MacroLibrary& macros);

}  // namespace velmora

#pragma once
// The macro manager's list operations on a library: New, Delete and rename. The records in use
// are kept in list order: record i is the macro shown at position i, so a macro's record moves
// whenever its position in the sorted list changes.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/macro/macro_library.h"
#include "core/macro/macro_moves.h"

namespace velmora {

// The order of the sorted macro list: ASCII letters compare without case, then by code unit.
bool MacroNameLess(std::u16string_view a, std::u16string_view b);
// The position at which a name goes among the macros in use (after equal names).
std::size_t SortedPosition(const MacroLibrary& library, std::u16string_view name);

// The start of a new macro's name in the program's own language, which velmora-cli keeps; the
// windows give the one of their language. Names already stored keep whatever prefix they have.
inline constexpr std::u16string_view kDefaultMacroNamePrefix = u"宏指令_";

// prefix + "001", "002", ... ("010" from ten on): the smallest number whose name is not yet in use.
std::u16string DefaultMacroName(const MacroLibrary& library, std::u16string_view prefix = kDefaultMacroNamePrefix);

// Each operation below tells `moves` (when given) where the macros went, so that the keys can
// follow them.

// New: a cleared record with the default name at its sorted position. Nothing at 32 macros.
std::optional<std::size_t> NewMacro(MacroLibrary& library, MacroMoves* moves = nullptr,
                                    std::u16string_view namePrefix = kDefaultMacroNamePrefix);

struct DeleteMacroResult {
  bool deleted = false;
  std::optional<std::size_t> select;  // the macro to select next: the same position or the new last
};
// Removes the macro at position; the later ones move down one place.
DeleteMacroResult DeleteMacro(MacroLibrary& library, std::size_t position, MacroMoves* moves = nullptr);

struct RenameMacroResult {
  bool renamed = false;      // false: empty name or no such macro; the old name stays
  std::size_t position = 0;  // where the macro is now
  std::u16string name;       // the stored name (cut to 254 code units)
};
// A name is never empty (an empty edit keeps the old name) and never longer than 254 code
// units. The record moves to the name's sorted position with its steps, loop count and flags.
RenameMacroResult RenameMacro(MacroLibrary& library, std::size_t position, std::u16string_view newName,
                              MacroMoves* moves = nullptr);

// Puts the macros in use into the list's order, each record whole (a library written elsewhere
// may hold them in another order). Macros with equal names keep their order. True when any
// record moved.
bool SortMacros(MacroLibrary& library, MacroMoves* moves = nullptr);

}  // namespace velmora

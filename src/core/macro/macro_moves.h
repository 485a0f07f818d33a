#pragma once
// Which macro went where while the macro list was edited. A key stores its macro's position in
// the list (which is also the keyboard slot that plays it), so whenever New, Delete, a rename or
// a sort moves macros, the keys must be told where each macro went (macro_keys.h).
#include <cstddef>
#include <optional>
#include <vector>

#include "core/macro/macro_library.h"

namespace velmora {

class MacroMoves {
 public:
  MacroMoves() = default;
  // Tracking begins with `count` macros, each at its own position.
  explicit MacroMoves(std::size_t count);
  // The moves that NewPositions() gave (as a cut-short commit stored them).
  static MacroMoves FromNewPositions(const std::vector<std::optional<std::size_t>>& newPositions);

  void Inserted(std::size_t at);  // a new macro now at `at`; the later ones move up
  void Removed(std::size_t at);   // the later ones move down
  void Moved(std::size_t from, std::size_t to);  // `to` is the macro's position afterwards

  std::size_t CountBefore() const { return before_; }
  // For each position when tracking began: where that macro is now, or nothing when it is gone.
  std::vector<std::optional<std::size_t>> NewPositions() const;
  // True when some macro from before is gone or no longer at its old position.
  bool AnyMoved() const;

 private:
  std::size_t before_ = 0;
  std::vector<std::optional<std::size_t>> origin_;  // per position now: the position before
};

// What the macro manager's OK hands to the program: the edited library, and where its macros
// came from.
struct MacroLibraryEdit {
  MacroLibrary library;
  MacroMoves moves;
  // An edit that changes nothing (yet): the library as it is.
  static MacroLibraryEdit Unchanged(const MacroLibrary& library) {
    return {library, MacroMoves(library.MacroCount())};
  }
};

}  // namespace velmora

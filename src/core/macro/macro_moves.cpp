/*
 * Follows macros through list edits with a table that holds, for each current position, the
 * position its macro had at the start, or nothing for a new one. Inserted, Removed and Moved
 * repeat each edit on the table, so they must be called in the order of the edits. NewPositions
 * inverts it.
 */
#include "core/macro/macro_moves.h"

namespace velmora {

MacroMoves::MacroMoves(std::size_t count) : before_(count) {
  origin_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) origin_.push_back(i);
}

MacroMoves MacroMoves::FromNewPositions(const std::vector<std::optional<std::size_t>>& newPositions) {
  MacroMoves moves;
  moves.before_ = newPositions.size();
  for (std::size_t old = 0; old < newPositions.size(); ++old) {
    if (!newPositions[old]) continue;
    const std::size_t now = *newPositions[old];
    // Slots that no old position claims stay empty and count as new macros.
    if (now >= moves.origin_.size()) moves.origin_.resize(now + 1);
    moves.origin_[now] = old;
  }
  return moves;
}

void MacroMoves::Inserted(std::size_t at) {
  // A position past the end appends, which keeps the iterator valid.
  if (at > origin_.size()) at = origin_.size();
  origin_.insert(origin_.begin() + static_cast<std::ptrdiff_t>(at), std::nullopt);
}

void MacroMoves::Removed(std::size_t at) {
  if (at < origin_.size()) origin_.erase(origin_.begin() + static_cast<std::ptrdiff_t>(at));
}

void MacroMoves::Moved(std::size_t from, std::size_t to) {
  if (from >= origin_.size() || to >= origin_.size() || from == to) return;
  const std::optional<std::size_t> moving = origin_[from];
  origin_.erase(origin_.begin() + static_cast<std::ptrdiff_t>(from));
  // After the erase, `to` is the final index: Moved(0, 2) turns 0, 1, 2 into 1, 2, 0.
  origin_.insert(origin_.begin() + static_cast<std::ptrdiff_t>(to), moving);
}

std::vector<std::optional<std::size_t>> MacroMoves::NewPositions() const {
  // Starts with every macro gone; removed ones have no table entry to change that.
  std::vector<std::optional<std::size_t>> now(before_);
  for (std::size_t i = 0; i < origin_.size(); ++i)
    if (origin_[i] && *origin_[i] < before_) now[*origin_[i]] = i;
  return now;
}

bool MacroMoves::AnyMoved() const {
  // An empty entry differs from every index, so a deletion counts as a move, while a macro added
  // at the end does not.
  const auto now = NewPositions();
  for (std::size_t i = 0; i < now.size(); ++i)
    if (now[i] != i) return true;
  return false;
}

}  // namespace velmora

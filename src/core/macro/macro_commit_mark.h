#pragma once
// The mark file of a macro commit (macro_slots.h) holds what is needed to finish a commit cut
// short: where each macro went (so that keymap.bin's keys can still follow them) and digests of
// the two files as the commit writes them (so that the next start knows which of them already
// hold the commit). A mark that is empty or unreadable stands for an older commit without moves.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

namespace velmora {

struct MacroCommitMark {
  std::vector<std::optional<std::size_t>> newPositions;  // per macro before the commit
  std::uint64_t libraryDigest = 0;  // MacroDefine.bin as the commit writes it
  std::uint64_t keymapDigest = 0;   // keymap.bin as the commit writes it
};

std::vector<std::uint8_t> EncodeMacroCommitMark(const MacroCommitMark& mark);
std::optional<MacroCommitMark> DecodeMacroCommitMark(std::span<const std::uint8_t> bytes);

// A 64-bit FNV-1a digest of the parts one after the other.
std::uint64_t ContentDigest(std::initializer_list<std::span<const std::uint8_t>> parts);

}  // namespace velmora

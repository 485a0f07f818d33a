/*
 * Converts a MacroCommitMark to bytes and back, and computes content digests. The bytes are the
 * magic, a count, one position byte per macro before the commit, then the library and keymap
 * digests, low byte first. Decoding takes only input of exactly the length its count implies, so a
 * truncated or extended mark gives nothing.
 */
#include "core/macro/macro_commit_mark.h"

#include <algorithm>
#include <iterator>

namespace velmora {

namespace {

constexpr std::uint8_t kMagic[4] = {'V', 'M', 'C', '1'};
constexpr std::uint8_t kGone = 0xFF;
constexpr std::size_t kMaxMacrosBefore = 254;  // a position and the "gone" byte fit in one byte

void PutU64(std::vector<std::uint8_t>& out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Starts at the highest byte so that the first one ends up lowest. The span must hold at least 8
// bytes.
std::uint64_t GetU64(std::span<const std::uint8_t> bytes) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | bytes[static_cast<std::size_t>(i)];
  return value;
}

}  // namespace

std::vector<std::uint8_t> EncodeMacroCommitMark(const MacroCommitMark& mark) {
  std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
  const std::size_t count = std::min(mark.newPositions.size(), kMaxMacrosBefore);
  out.push_back(static_cast<std::uint8_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    const auto& now = mark.newPositions[i];
    out.push_back(now && *now < kGone ? static_cast<std::uint8_t>(*now) : kGone);
  }
  PutU64(out, mark.libraryDigest);
  PutU64(out, mark.keymapDigest);
  return out;
}

std::optional<MacroCommitMark> DecodeMacroCommitMark(std::span<const std::uint8_t> bytes) {
  // The size is tested first, so that neither the comparison nor the read of the count byte goes
  // past the end.
  if (bytes.size() < sizeof(kMagic) + 1 || !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin()))
    return std::nullopt;
  const std::size_t count = bytes[sizeof(kMagic)];
  const std::size_t positions = sizeof(kMagic) + 1;
  // A count of 3 needs 4 + 1 + 3 + 16 = 24 bytes. This also keeps the reads below in range.
  if (bytes.size() != positions + count + 16) return std::nullopt;
  MacroCommitMark mark;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t now = bytes[positions + i];
    mark.newPositions.push_back(now == kGone ? std::nullopt : std::optional<std::size_t>(now));
  }
  mark.libraryDigest = GetU64(bytes.subspan(positions + count, 8));
  mark.keymapDigest = GetU64(bytes.subspan(positions + count + 8, 8));
  return mark;
}

// Boundaries between parts leave no trace: "ab", "c" digests like "a", "bc". Without any bytes the
// result is the starting value.
std::uint64_t ContentDigest(std::initializer_list<std::span<const std::uint8_t>> parts) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const auto part : parts) {
    for (const std::uint8_t byte : part) {
      hash ^= byte;
      hash *= 0x100000001b3ULL;
    }
  }
  return hash;
}

}  // namespace velmora

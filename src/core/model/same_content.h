#pragma once
// Whether a file already holds exactly some bytes, so that a save of unchanged data can leave the
// file alone (no rewrite, no flush to disk: a repeated read of the same keyboard costs no disk work).
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>

namespace velmora {

// True when `file` is a readable regular file whose whole content is the parts one after the other.
bool FileHoldsExactly(const std::filesystem::path& file, std::initializer_list<std::span<const std::uint8_t>> parts);

}  // namespace velmora

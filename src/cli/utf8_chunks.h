#pragma once
// Text that reaches a writer in pieces: where a piece may be cut without splitting a character.
#include <cstddef>
#include <string_view>

namespace velmora::cli {

// The length of the longest prefix that does not end inside a UTF-8 sequence which the rest of
// the text may still complete. Bytes that can never start or finish a character count as whole
// (they become U+FFFD), so nothing is held back for ever.
std::size_t WholeUtf8Length(std::string_view text);

}  // namespace velmora::cli

#include "cli/utf8_chunks.h"

namespace velmora::cli {

std::size_t WholeUtf8Length(std::string_view text) {
  // Only the last three bytes can belong to an unfinished sequence of at most four.
  const std::size_t size = text.size();
  for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
    const auto c = static_cast<unsigned char>(text[size - back]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back for the lead
    std::size_t length = 1;
    if ((c & 0xE0) == 0xC0) length = 2;
    else if ((c & 0xF0) == 0xE0) length = 3;
    else if ((c & 0xF8) == 0xF0) length = 4;
    return length > back ? size - back : size;
  }
  return size;
}

}  // namespace velmora::cli

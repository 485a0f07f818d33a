#include "core/model/same_content.h"

#include <algorithm>
#include <vector>

#include "core/model/safe_file.h"

namespace velmora {

bool FileHoldsExactly(const std::filesystem::path& file, std::initializer_list<std::span<const std::uint8_t>> parts) {
  std::size_t total = 0;
  for (const auto& part : parts) total += part.size();
  // One byte more than expected, so that a longer file is told apart from an equal one.
  std::vector<std::uint8_t> held(total + 1);
  const FileRead read = ReadRegularFile(file, held);
  if (read.status != FileReadStatus::Read || read.size != total) return false;
  auto at = held.begin();
  for (const auto& part : parts) {
    if (!std::equal(part.begin(), part.end(), at)) return false;
    at += static_cast<std::ptrdiff_t>(part.size());
  }
  return true;
}

}  // namespace velmora

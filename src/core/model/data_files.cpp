#include "core/model/data_files.h"

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <vector>

#if defined(__unix__)
#include <unistd.h>
#endif

namespace velmora {

namespace fs = std::filesystem;

namespace {

std::span<std::uint8_t> AsBytes(KeyActionTable& table) {
  return std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(table.data()), sizeof(KeyActionTable));
}
std::span<const std::uint8_t> AsBytes(const KeyActionTable& table) {
  return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(table.data()),
                                       sizeof(KeyActionTable));
}

}  // namespace

std::optional<std::size_t> ReadFilePrefix(const fs::path& file, std::span<std::uint8_t> dest) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return std::nullopt;
  const std::size_t n = std::fread(dest.data(), 1, dest.size(), f);
  std::fclose(f);
  return n;
}

bool WriteFileAtomically(const fs::path& file, std::initializer_list<std::span<const std::uint8_t>> parts) {
  fs::path temp = file;
  temp += ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool ok = true;
  for (const auto& part : parts) {
    if (std::fwrite(part.data(), 1, part.size(), f) != part.size()) ok = false;
  }
  ok = std::fflush(f) == 0 && ok;
#if defined(__unix__)
  ok = ::fsync(fileno(f)) == 0 && ok;
#endif
  ok = std::fclose(f) == 0 && ok;
  std::error_code ec;
  if (ok) fs::rename(temp, file, ec);
  if (!ok || ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

LoadResult LoadKeymap(const fs::path& folder, Configuration& config, KeymapLoadMode mode) {
  const fs::path file = folder / kKeymapFileName;
  std::vector<std::uint8_t> buffer(kKeymapFileSize);
  const auto read = ReadFilePrefix(file, buffer);
  if (!read) {
    KeyActionTable cleared{};
    if (!SaveKeymap(folder, config.image, cleared)) return LoadResult::NotCreated;
    config.table = cleared;
    return LoadResult::Created;
  }
  const std::size_t n = *read;
  if (mode == KeymapLoadMode::Normal) {
    std::copy_n(buffer.begin(), std::min(n, image_layout::kSize), config.image.bytes.begin());
  }
  if (n > image_layout::kSize) {
    auto table = AsBytes(config.table);
    std::copy_n(buffer.begin() + image_layout::kSize, n - image_layout::kSize, table.begin());
  }
  RefreshKeyIdentities(config.table);
  return LoadResult::Loaded;
}

bool SaveKeymap(const fs::path& folder, const DeviceImage& image, const KeyActionTable& table) {
  return WriteFileAtomically(folder / kKeymapFileName, {std::span<const std::uint8_t>(image.bytes), AsBytes(table)});
}

LoadResult LoadMacroLibrary(const fs::path& folder, MacroLibrary& library) {
  const fs::path file = folder / kMacroFileName;
  if (ReadFilePrefix(file, library.bytes)) return LoadResult::Loaded;
  return SaveMacroLibrary(folder, library) ? LoadResult::Created : LoadResult::NotCreated;
}

bool SaveMacroLibrary(const fs::path& folder, const MacroLibrary& library) {
  return WriteFileAtomically(folder / kMacroFileName, {std::span<const std::uint8_t>(library.bytes)});
}

ExpectedVersion ReadExpectedVersion(const fs::path& folder) {
  std::array<std::uint8_t, 12> bytes{};
  const auto read = ReadFilePrefix(folder / kVersionFileName, bytes);
  if (!read || *read < 8) return {};
  return {static_cast<std::uint8_t>(bytes[5] - 0x30), static_cast<std::uint8_t>(bytes[7] - 0x30)};
}

}  // namespace velmora

/*
 * Loads and saves the raw keymap and macro library files and reads the expected version. Loads go
 * through a buffer, so memory changes only once the read has succeeded; a missing file is created
 * through the matching save function. Each save takes the folder's lock first and then replaces
 * the file atomically, and an unreadable file ends the load before any save is tried.
 */
#include "core/model/data_files.h"

#include <algorithm>
#include <vector>

#include "core/model/folder_lock.h"
#include "core/model/safe_file.h"
#include "core/model/same_content.h"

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

LoadResult LoadKeymap(const fs::path& folder, Configuration& config, KeymapLoadMode mode, std::string* problem) {
  const fs::path file = folder / kKeymapFileName;
  std::vector<std::uint8_t> buffer(kKeymapFileSize);
  const FileRead read = ReadRegularFile(file, buffer);
  if (read.status == FileReadStatus::Unreadable) {
    if (problem) *problem = read.problem;
    return LoadResult::Unreadable;
  }
  if (read.status == FileReadStatus::Missing) {
    KeyActionTable cleared{};
    // Saved from a separate cleared table, so that config.table still holds its records if the
    // file cannot be created.
    if (!SaveKeymap(folder, config.image, cleared, problem)) return LoadResult::NotCreated;
    config.table = cleared;
    return LoadResult::Created;
  }
  const std::size_t n = read.size;
  // In TableOnly mode the image in memory stays as it is, though the file's image part is still
  // read to reach the table behind it.
  if (mode == KeymapLoadMode::Normal) {
    std::copy_n(buffer.begin(), std::min(n, image_layout::kSize), config.image.bytes.begin());
  }
  if (n > image_layout::kSize) {
    auto table = AsBytes(config.table);
    // The buffer has the layout's size, so this count cannot exceed the table. A file ten bytes
    // longer than the image replaces ten table bytes and leaves the rest.
    std::copy_n(buffer.begin() + image_layout::kSize, n - image_layout::kSize, table.begin());
  }
  // Also overwrites the vk bytes that came from the file, so the key identities never depend on
  // its content.
  RefreshKeyIdentities(config.table);
  return LoadResult::Loaded;
}

bool SaveKeymap(const fs::path& folder, const DeviceImage& image, const KeyActionTable& table, std::string* problem) {
  // Held until the function returns, so it covers both the comparison and the write; only InUse
  // stops the save.
  const FolderLock lock = FolderLock::Acquire(folder, LockMode::Exclusive);
  if (lock.status() == FolderLock::Status::InUse) {
    if (problem) *problem = lock.problem();
    return false;
  }
  const fs::path file = folder / kKeymapFileName;
  const std::span<const std::uint8_t> imageBytes(image.bytes);
  // A file that already holds these bytes counts as saved and is not rewritten.
  if (FileHoldsExactly(file, {imageBytes, AsBytes(table)})) return true;
  return WriteFileAtomically(file, {imageBytes, AsBytes(table)}, problem);
}

LoadResult LoadMacroLibrary(const fs::path& folder, MacroLibrary& library, std::string* problem) {
  const fs::path file = folder / kMacroFileName;
  // Read into a copy, so that a file that cannot be read leaves the library as it was.
  std::vector<std::uint8_t> read(library.bytes.begin(), library.bytes.end());
  const FileRead result = ReadRegularFile(file, read);
  if (result.status == FileReadStatus::Unreadable) {
    if (problem) *problem = result.problem;
    return LoadResult::Unreadable;
  }
  if (result.status == FileReadStatus::Read) {
    // Copies the whole buffer whatever the size read; past the end of a short file it carries the
    // library's earlier bytes.
    std::ranges::copy(read, library.bytes.begin());
    return LoadResult::Loaded;
  }
  return SaveMacroLibrary(folder, library, problem) ? LoadResult::Created : LoadResult::NotCreated;
}

bool SaveMacroLibrary(const fs::path& folder, const MacroLibrary& library, std::string* problem) {
  const FolderLock lock = FolderLock::Acquire(folder, LockMode::Exclusive);
  if (lock.status() == FolderLock::Status::InUse) {
    if (problem) *problem = lock.problem();
    return false;
  }
  return WriteFileAtomically(folder / kMacroFileName, {std::span<const std::uint8_t>(library.bytes)}, problem);
}

ExpectedVersion ReadExpectedVersion(const fs::path& folder) {
  std::array<std::uint8_t, 12> bytes{};
  const auto read = ReadFilePrefix(folder / kVersionFileName, bytes);
  if (!read || *read < 8) return {};
  // Turns ASCII digits into numbers, so '3' (0x33) becomes 3; byte 7 is the reason for requiring
  // eight bytes.
  return {static_cast<std::uint8_t>(bytes[5] - 0x30), static_cast<std::uint8_t>(bytes[7] - 0x30)};
}

}  // namespace velmora

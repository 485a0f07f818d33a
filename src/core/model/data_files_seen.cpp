#include "core/model/data_files_seen.h"

#include <algorithm>
#include <memory>

#include "core/model/data_files.h"
#include "core/model/keymap_at_startup.h"
#include "core/model/safe_file.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

// The file's first `limit` bytes; none when it is missing or cannot be read.
std::optional<std::vector<std::uint8_t>> ReadUpTo(const fs::path& file, std::size_t limit) {
  std::vector<std::uint8_t> bytes(limit);
  const FileRead read = ReadRegularFile(file, bytes);
  if (read.status != FileReadStatus::Read) return std::nullopt;
  bytes.resize(read.size);
  return bytes;
}

}  // namespace

OutsideChange DecideOnOutsideChange(bool changed, bool loadable, bool unsavedEdits) {
  if (!changed || !loadable) return OutsideChange::None;
  return unsavedEdits ? OutsideChange::Ask : OutsideChange::Take;
}

// Judged as the start-up load judges it, so that what is announced as takeable can be taken.
bool DataFilesSeen::Contents::Loadable() const {
  if (!keymap || keymap->size() < image_layout::kSize) return false;
  DeviceImage image;
  std::copy_n(keymap->begin(), image.bytes.size(), image.bytes.begin());
  return StoredConfigurationOf(image, keymap->size()) == StoredConfiguration::Whole;
}

DataFilesSeen::Contents DataFilesSeen::Read(const fs::path& folder) {
  // One byte more than the program writes, so that a longer file counts as a change too.
  return {ReadUpTo(folder / kKeymapFileName, kKeymapFileSize + 1),
          ReadUpTo(folder / kMacroFileName, library_layout::kSize + 1)};
}

void DataFilesSeen::Remember(const fs::path& folder, const Configuration& config, const MacroLibrary& macros) {
  files_ = Read(folder);
  image_ = config.image;
  table_ = config.table;
  library_ = macros;
}

bool DataFilesSeen::HasUnsavedEdits(const Configuration& config, const MacroLibrary& macros) const {
  return files_ && (config.image != image_ || config.table != table_ || macros != library_);
}

OutsideChange DataFilesSeen::Check(const fs::path& folder, const Configuration& config,
                                   const MacroLibrary& macros) const {
  if (!files_) return OutsideChange::None;
  const Contents now = Read(folder);
  return DecideOnOutsideChange(now != *files_, now.Loadable(), HasUnsavedEdits(config, macros));
}

void DataFilesSeen::KeepEdits(const fs::path& folder) {
  if (files_) files_ = Read(folder);
}

bool DataFilesSeen::TakeFiles(const fs::path& folder, Configuration& config, MacroLibrary& macros) {
  const Contents now = Read(folder);
  if (!now.Loadable()) return false;
  // Loaded into copies, so that a file that turns out unreadable changes nothing; a library file
  // is read into an empty library, as at start-up (a missing one leaves the library as it is).
  auto library = now.macros ? std::make_unique<MacroLibrary>() : std::make_unique<MacroLibrary>(macros);
  if (now.macros && LoadMacroLibrary(folder, *library) != LoadResult::Loaded) return false;
  auto loaded = std::make_unique<Configuration>(config);
  const StartupKeymap keymap = LoadKeymapAtStartup(folder, *loaded, *library);
  if (keymap.unreadable || keymap.stored != StoredConfiguration::Whole) return false;
  config.image = loaded->image;
  config.table = loaded->table;
  MarkKeysToSend(config);  // the synced copy stays: what differs from it is what the next save sends
  macros = *library;
  Remember(folder, config, macros);
  return true;
}

}  // namespace velmora

#include "core/macro/macro_slots.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <vector>

#include "core/model/data_files.h"
#include "core/model/folder_lock.h"
#include "core/model/keymap_at_startup.h"
#include "core/model/safe_file.h"

namespace velmora {

void EncodeMacroSlot(ConstMacroRecordRef record, std::span<std::uint8_t, image_layout::kMacroSlotSize> slot) {
  const std::uint16_t loops = record.LoopCount();
  slot[slot_layout::kLoopCountHigh] = static_cast<std::uint8_t>(loops >> 8);
  slot[slot_layout::kLoopCountLow] = static_cast<std::uint8_t>(loops & 0xFF);
  std::ranges::copy(record.DeviceSteps(), slot.begin() + slot_layout::kSteps);
}

std::size_t RebuildMacroSlots(const MacroLibrary& library, DeviceImage& image) {
  const std::size_t n = std::min(library.MacroCount(), image_layout::kMacroSlotCount);
  for (std::size_t k = 0; k < n; ++k) EncodeMacroSlot(library.Record(k), image.MacroSlot(k));
  return n;
}

namespace {

bool WriteMark(const std::filesystem::path& folder) {
  return CreateMarkFile(folder / kMacroCommitMarkName);
}

}  // namespace

bool CommitMacroLibrary(const MacroLibrary& library, Configuration& config, const std::filesystem::path& folder,
                        std::string* problem) {
  const DeviceImage imageBefore = config.image;
  const auto notMade = [&] {
    config.image = imageBefore;
    return false;
  };
  RebuildMacroSlots(library, config.image);
  const FolderLock lock = FolderLock::Acquire(folder, LockMode::Exclusive);
  if (lock.status() == FolderLock::Status::InUse) {
    if (problem) *problem = lock.problem();
    return notMade();
  }
  const std::filesystem::path libraryFile = folder / kMacroFileName;
  // MacroDefine.bin as it is, to put back when keymap.bin cannot follow it.
  std::vector<std::uint8_t> previous(library.bytes.size());
  const FileRead before = ReadRegularFile(libraryFile, previous);
  if (before.status == FileReadStatus::Unreadable) {
    if (problem) *problem = before.problem;
    return notMade();
  }
  previous.resize(before.size);
  if (!WriteMark(folder)) {
    if (problem) *problem = "cannot create " + (folder / kMacroCommitMarkName).string();
    return notMade();
  }
  if (!SaveMacroLibrary(folder, library, problem)) {
    RemoveFileDurably(folder / kMacroCommitMarkName);  // neither file changed
    return notMade();
  }
  if (!SaveKeymap(folder, config.image, config.table, problem)) {
    // Undone, the change was not made at all: a retry makes it once, not twice.
    const bool undone = before.status == FileReadStatus::Missing
                            ? RemoveFileDurably(libraryFile)
                            : WriteFileAtomically(libraryFile, {std::span<const std::uint8_t>(previous)});
    if (undone && RemoveFileDurably(folder / kMacroCommitMarkName)) {
      if (problem) *problem += "; MacroDefine.bin was put back as it was";
      return notMade();
    }
    // The library keeps the change and the mark stays: the change is finished from it as soon as
    // keymap.bin can be written.
    if (problem) *problem += "; MacroDefine.bin already holds the change, which is finished once keymap.bin can be written";
    return false;
  }
  if (RemoveFileDurably(folder / kMacroCommitMarkName)) return true;
  if (problem) *problem = "cannot remove " + (folder / kMacroCommitMarkName).string();
  return false;
}

bool MacroCommitPending(const std::filesystem::path& folder) {
  std::error_code ec;
  return std::filesystem::symlink_status(folder / kMacroCommitMarkName, ec).type() !=
         std::filesystem::file_type::not_found;
}

MacroCommitRecovery RecoverMacroCommit(const std::filesystem::path& folder) {
  if (!MacroCommitPending(folder)) return MacroCommitRecovery::NothingPending;
  // Checked before anything is loaded: a load of a missing keymap.bin would create one.
  if (InspectKeymap(folder) != StoredConfiguration::Whole) return MacroCommitRecovery::WaitsForConfiguration;
  auto library = std::make_unique<MacroLibrary>();
  auto config = std::make_unique<Configuration>();
  if (LoadMacroLibrary(folder, *library) == LoadResult::Unreadable) return MacroCommitRecovery::Failed;
  if (LoadKeymap(folder, *config, KeymapLoadMode::Normal) != LoadResult::Loaded) return MacroCommitRecovery::Failed;
  RebuildMacroSlots(*library, config->image);
  if (!SaveKeymap(folder, config->image, config->table)) return MacroCommitRecovery::Failed;
  return RemoveFileDurably(folder / kMacroCommitMarkName) ? MacroCommitRecovery::Finished
                                                            : MacroCommitRecovery::Failed;
}

}  // namespace velmora

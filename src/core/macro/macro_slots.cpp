#include "core/macro/macro_slots.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include "core/model/data_files.h"
#include "core/model/folder_lock.h"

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

MacroCommitResult CommitMacroLibrary(const MacroLibraryEdit& edit, const KeyNameTable& names, Configuration& config,
                                     const std::filesystem::path& folder) {
  MacroCommitResult result;
  auto next = std::make_unique<Configuration>(config);
  result.keys = FollowMacroMoves(*next, edit.library, edit.moves, names);

  const FolderLock lock = FolderLock::Acquire(folder, LockMode::Exclusive);
  if (lock.status() == FolderLock::Status::InUse) {
    result.problem = lock.problem();
    return result;
  }
  if (!WriteMark(folder)) {
    result.problem = "cannot create " + (folder / kMacroCommitMarkName).string();
    return result;
  }
  if (!SaveMacroLibrary(folder, edit.library, &result.problem)) {
    RemoveFileDurably(folder / kMacroCommitMarkName);  // neither file changed
    return result;
  }
  // From here the library is the truth: the configuration follows it, and a keymap.bin that
  // could not be written is brought in step with it at the next start.
  config = *next;
  result.status = MacroCommitStatus::KeymapPending;
  if (!SaveKeymap(folder, config.image, config.table, &result.problem)) return result;
  if (!RemoveFileDurably(folder / kMacroCommitMarkName)) {
    result.problem = "cannot remove " + (folder / kMacroCommitMarkName).string();
    return result;
  }
  result.status = MacroCommitStatus::Done;
  return result;
}

bool MacroCommitPending(const std::filesystem::path& folder) {
  std::error_code ec;
  return std::filesystem::symlink_status(folder / kMacroCommitMarkName, ec).type() !=
         std::filesystem::file_type::not_found;
}

bool RecoverMacroCommit(const std::filesystem::path& folder) {
  if (!MacroCommitPending(folder)) return true;
  auto library = std::make_unique<MacroLibrary>();
  auto config = std::make_unique<Configuration>();
  if (LoadMacroLibrary(folder, *library) == LoadResult::Unreadable) return false;
  if (LoadKeymap(folder, *config, KeymapLoadMode::Normal) == LoadResult::Unreadable) return false;
  RebuildMacroSlots(*library, config->image);
  if (!SaveKeymap(folder, config->image, config->table)) return false;
  return RemoveFileDurably(folder / kMacroCommitMarkName);
}

}  // namespace velmora

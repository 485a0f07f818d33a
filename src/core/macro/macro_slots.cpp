#include "core/macro/macro_slots.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "core/macro/macro_commit_mark.h"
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

std::span<const std::uint8_t> TableBytes(const KeyActionTable& table) {
  return {reinterpret_cast<const std::uint8_t*>(table.data()), sizeof(KeyActionTable)};
}

// The mark says where the macros went and what the two files will hold, so that the next start
// can tell how far a commit cut short got.
bool WriteMark(const std::filesystem::path& folder, const MacroLibraryEdit& edit, const Configuration& next) {
  MacroCommitMark mark;
  mark.newPositions = edit.moves.NewPositions();
  mark.libraryDigest = ContentDigest({edit.library.bytes});
  mark.keymapDigest = ContentDigest({next.image.bytes, TableBytes(next.table)});
  const std::vector<std::uint8_t> bytes = EncodeMacroCommitMark(mark);
  return WriteFileAtomically(folder / kMacroCommitMarkName, {bytes});
}

std::optional<MacroCommitMark> ReadMark(const std::filesystem::path& folder) {
  std::vector<std::uint8_t> bytes(1024);
  const FileRead read = ReadRegularFile(folder / kMacroCommitMarkName, bytes);
  if (read.status != FileReadStatus::Read) return std::nullopt;
  bytes.resize(read.size);
  return DecodeMacroCommitMark(bytes);
}

// The digest of keymap.bin as it is on disk; nothing when it is not a whole keymap.bin.
std::optional<std::uint64_t> KeymapFileDigest(const std::filesystem::path& folder) {
  std::vector<std::uint8_t> bytes(kKeymapFileSize + 1);
  const FileRead read = ReadRegularFile(folder / kKeymapFileName, bytes);
  if (read.status != FileReadStatus::Read || read.size != kKeymapFileSize) return std::nullopt;
  return ContentDigest({std::span<const std::uint8_t>(bytes.data(), kKeymapFileSize)});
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
  const std::filesystem::path libraryFile = folder / kMacroFileName;
  // MacroDefine.bin as it is, to put back when keymap.bin cannot follow it.
  std::vector<std::uint8_t> previous(edit.library.bytes.size());
  const FileRead before = ReadRegularFile(libraryFile, previous);
  if (before.status == FileReadStatus::Unreadable) {
    result.problem = before.problem;
    return result;
  }
  previous.resize(before.size);
  if (!WriteMark(folder, edit, *next)) {
    result.problem = "cannot create " + (folder / kMacroCommitMarkName).string();
    return result;
  }
  if (!SaveMacroLibrary(folder, edit.library, &result.problem)) {
    RemoveFileDurably(folder / kMacroCommitMarkName);  // neither file changed
    return result;
  }
  if (!SaveKeymap(folder, next->image, next->table, &result.problem)) {
    // Undone, the change was not made at all: a retry makes it once, not twice.
    const bool undone = before.status == FileReadStatus::Missing
                            ? RemoveFileDurably(libraryFile)
                            : WriteFileAtomically(libraryFile, {std::span<const std::uint8_t>(previous)});
    if (undone && RemoveFileDurably(folder / kMacroCommitMarkName)) {
      result.problem += "; MacroDefine.bin was put back as it was";
      return result;
    }
    // The library keeps the change and the mark stays: the configuration follows it, and
    // keymap.bin is brought in step with it as soon as it can be written.
    config = *next;
    result.status = MacroCommitStatus::KeymapPending;
    result.problem += "; MacroDefine.bin already holds the change, which is finished once keymap.bin can be written";
    return result;
  }
  config = *next;
  if (!RemoveFileDurably(folder / kMacroCommitMarkName)) {
    result.status = MacroCommitStatus::KeymapPending;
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

MacroCommitRecovery RecoverMacroCommit(const std::filesystem::path& folder) {
  if (!MacroCommitPending(folder)) return MacroCommitRecovery::NothingPending;
  // Checked before anything is loaded: a load of a missing keymap.bin would create one.
  if (InspectKeymap(folder) != StoredConfiguration::Whole) return MacroCommitRecovery::WaitsForConfiguration;
  const std::optional<MacroCommitMark> mark = ReadMark(folder);
  if (mark && KeymapFileDigest(folder) == mark->keymapDigest) {
    // Both files were written.
    return RemoveFileDurably(folder / kMacroCommitMarkName) ? MacroCommitRecovery::Finished
                                                              : MacroCommitRecovery::Failed;
  }
  auto library = std::make_unique<MacroLibrary>();
  auto config = std::make_unique<Configuration>();
  if (LoadMacroLibrary(folder, *library) == LoadResult::Unreadable) return MacroCommitRecovery::Failed;
  if (LoadKeymap(folder, *config, KeymapLoadMode::Normal) != LoadResult::Loaded) return MacroCommitRecovery::Failed;
  if (mark && ContentDigest({library->bytes}) == mark->libraryDigest) {
    // MacroDefine.bin holds the commit and keymap.bin does not: its keys follow their macros too.
    FollowMacroMoves(*config, *library, MacroMoves::FromNewPositions(mark->newPositions), BuildKeyNameTable());
  } else {
    // The library was not written (or the mark is from an older commit): the slots follow it.
    RebuildMacroSlots(*library, config->image);
  }
  if (!SaveKeymap(folder, config->image, config->table)) return MacroCommitRecovery::Failed;
  return RemoveFileDurably(folder / kMacroCommitMarkName) ? MacroCommitRecovery::Finished
                                                            : MacroCommitRecovery::Failed;
}

}  // namespace velmora

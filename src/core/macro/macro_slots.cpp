#include "core/macro/macro_slots.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>
#include <system_error>

#include "core/macro/macro_commit_mark.h"
#include "core/model/data_files.h"
#include "core/model/safe_file.h"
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
  if (!WriteMark(folder, edit, *next)) {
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
  const std::optional<MacroCommitMark> mark = ReadMark(folder);
  if (mark && KeymapFileDigest(folder) == mark->keymapDigest) {
    return RemoveFileDurably(folder / kMacroCommitMarkName);  // both files were written
  }
  auto library = std::make_unique<MacroLibrary>();
  auto config = std::make_unique<Configuration>();
  if (LoadMacroLibrary(folder, *library) == LoadResult::Unreadable) return false;
  if (LoadKeymap(folder, *config, KeymapLoadMode::Normal) == LoadResult::Unreadable) return false;
  if (mark && ContentDigest({library->bytes}) == mark->libraryDigest) {
    // MacroDefine.bin holds the commit and keymap.bin does not: its keys follow their macros too.
    FollowMacroMoves(*config, *library, MacroMoves::FromNewPositions(mark->newPositions), BuildKeyNameTable());
  } else {
    // The library was not written (or the mark is from an older commit): the slots follow it.
    RebuildMacroSlots(*library, config->image);
  }
  if (!SaveKeymap(folder, config->image, config->table)) return false;
  return RemoveFileDurably(folder / kMacroCommitMarkName);
}

}  // namespace velmora

#pragma once
// The keyboard plays macros from 32 slots of 192 bytes in the device image: the loop count as a
// big-endian u16, then the macro's 190 DeviceSteps bytes as they are.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "core/keymap/macro_keys.h"
#include "core/macro/macro_library.h"
#include "core/macro/macro_moves.h"
#include "core/model/configuration.h"
#include "core/model/device_image.h"
#include "core/model/safe_file.h"

namespace velmora {

namespace slot_layout {
inline constexpr std::size_t kLoopCountHigh = 0;
inline constexpr std::size_t kLoopCountLow = 1;
inline constexpr std::size_t kSteps = 2;
static_assert(kSteps + kStepBufferSize == image_layout::kMacroSlotSize);
}  // namespace slot_layout

void EncodeMacroSlot(ConstMacroRecordRef record, std::span<std::uint8_t, image_layout::kMacroSlotSize> slot);

// Macro i goes into slot i for every macro in use (at most 32); slots after the last macro keep
// what they held. A library with no macros changes nothing. Returns the number of slots written.
std::size_t RebuildMacroSlots(const MacroLibrary& library, DeviceImage& image);

// The macro manager's OK: the edited library is written with the keys following their macros
// (macro_keys.h) and the slots rebuilt from it, both files under the folder's lock,
// MacroDefine.bin first, then keymap.bin. A mark file (kMacroCommitMarkName) lives in the folder
// while the pair may disagree, so that a commit cut short is finished by RecoverMacroCommit.
// `config` changes only once MacroDefine.bin holds the edited library: when nothing could be
// written, the configuration in memory is as it was. A keymap.bin that cannot be written undoes
// the commit (MacroDefine.bin is put back as it was), so the change is made whole or not at all;
// only if putting it back fails too does the mark stay and the change is finished later.
enum class MacroCommitStatus : std::uint8_t {
  Done,            // both files written
  NothingWritten,  // the folder is held or MacroDefine.bin could not be written: nothing changed
  KeymapPending,   // MacroDefine.bin holds the edit (it could not be undone) and `config` follows it;
                   // keymap.bin does not yet
};
struct MacroCommitResult {
  MacroCommitStatus status = MacroCommitStatus::NothingWritten;
  std::string problem;
  KeysFollowResult keys;  // the keys that moved with their macro or lost it
  bool LibraryWritten() const { return status != MacroCommitStatus::NothingWritten; }
};
MacroCommitResult CommitMacroLibrary(const MacroLibraryEdit& edit, const KeyNameTable& names, Configuration& config,
                                     const std::filesystem::path& folder);

inline constexpr const char* kMacroCommitMarkName = kMacroCommitMarkFileName;
// True while a macro commit in the folder has not finished (or was cut short).
bool MacroCommitPending(const std::filesystem::path& folder);
enum class MacroCommitRecovery {
  NothingPending,
  Finished,
  // keymap.bin holds no whole configuration (missing, short, all zero or damaged): there is
  // nothing to bring in step with the library, and a configuration must not be invented for it.
  // Nothing was written; the mark stays until a read of the keyboard has stored one.
  WaitsForConfiguration,
  Failed,  // a file could not be read or written; the mark stays
};
// Finishes a macro commit that was cut short: when MacroDefine.bin holds the commit and keymap.bin
// does not, keymap.bin's keys follow their macros as the commit moved them and its slots are
// rebuilt; when neither does, the slots are rebuilt from MacroDefine.bin. The mark is then removed.
// Call with the folder's lock held.
MacroCommitRecovery RecoverMacroCommit(const std::filesystem::path& folder);

}  // namespace velmora

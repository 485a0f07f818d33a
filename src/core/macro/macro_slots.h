#pragma once
// The keyboard plays macros from 32 slots of 192 bytes in the device image: the loop count as a
// big-endian u16, then the macro's 190 DeviceSteps bytes as they are.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "core/macro/macro_library.h"
#include "core/model/configuration.h"
#include "core/model/device_image.h"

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

// The macro manager's OK, once the library holds the edited macros: the slots are rebuilt from
// it and both files are written under the folder's lock, MacroDefine.bin first, then keymap.bin
// from the live image and table. A mark file (kMacroCommitMarkName) lives in the folder while the
// pair may disagree, so that a commit cut short is finished by RecoverMacroCommit. True when both
// files were written; otherwise `problem` says what failed (the file and the system's reason).
// A keymap.bin that cannot be written undoes the commit: MacroDefine.bin is put back as it was
// and the image's slots too, so the change is not half made (only if putting it back fails as
// well does the mark stay, and the change is finished later).
bool CommitMacroLibrary(const MacroLibrary& library, Configuration& config, const std::filesystem::path& folder,
                        std::string* problem = nullptr);

inline constexpr const char* kMacroCommitMarkName = ".macro-commit";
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
// Finishes a macro commit that was cut short: the slots in keymap.bin are rebuilt from
// MacroDefine.bin and the mark removed. Call with the folder's lock held.
MacroCommitRecovery RecoverMacroCommit(const std::filesystem::path& folder);

}  // namespace velmora

#pragma once
// Turning the choice of the key assignment dialog into bytes: the key's entry in the key table,
// its key action record, its enable bit and changed flag, the macro slots for a macro, and
// keymap.bin. The GUI's key assignment OK and the command line's assign call exactly this.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "core/keymap/key_name_table.h"
#include "core/macro/macro_library.h"
#include "core/model/configuration.h"
#include "core/model/key_tables.h"

namespace velmora {

enum class AssignmentChoice : std::uint8_t {
  SingleKey = 0,
  Combination = 1,
  Macro = 2,
  BasicFunction = 3,
  PlaySound = 4,
  StartProgram = 5,
  OpenFile = 6,
  OpenFolder = 7,
  NoFunction = 8,  // the key gets back its own code
  Nothing = 0xFF,  // nothing chosen: entry and record stay as they are
};

inline constexpr std::uint8_t kRestoreDefaultCount = 255;
inline constexpr std::size_t kCapturedKeysSize = 255;
inline constexpr std::size_t kMaxCombinationKeys = 3;

// What the key assignment dialog leaves for ApplyAssignment. One object lives for the whole run;
// the function name survives from one opening of the dialog to the next.
struct AssignmentRequest {
  AssignmentChoice choice = AssignmentChoice::Nothing;
  std::uint8_t count = 0;  // captured keys; 255 = restore the key's default (overrides the choice)
  std::array<std::uint8_t, kCapturedKeysSize> capturedKeys{};  // virtual-key codes, press order, 0-terminated
  std::u16string functionName;                                 // a FunctionCatalogue name
  std::u16string path;                                         // file or folder of a host action
  int macroIndex = -1;                                         // -1 = none
  bool enabled = true;

  bool RestoresDefault() const { return count == kRestoreDefaultCount; }
};

enum class AssignmentStatus : std::uint8_t {
  Applied,
  NothingChosen,     // entry and record unchanged; the enable bit and the file were still written
  KeyNotAssignable,  // not a key of the picture, or key 96 / key 100: nothing changed
  NoSuchMacro,       // macro index outside the macros in use: nothing changed
};

struct AssignmentResult {
  AssignmentStatus status = AssignmentStatus::KeyNotAssignable;
  bool saved = false;  // keymap.bin was written
  std::string saveProblem;  // why it was not
};

// What an assignment may change: the key's entry, record and enable bit, and the macro slots.
// Taken right before ApplyAssignment, it takes back an assignment that could not be saved
// without touching anything else (a read of the keyboard made while the dialog was open stays).
struct KeyAssignmentSnapshot {
  std::size_t key = 0;
  KeyEntry entry{};
  KeyActionRecord record{};
  bool enabled = true;
  std::array<std::uint8_t, image_layout::kMacroSlotCount * image_layout::kMacroSlotSize> macroSlots{};
};
KeyAssignmentSnapshot SnapshotKeyAssignment(const Configuration& config, std::size_t key);
// Puts the key back as the snapshot holds it and recomputes the marks.
void RestoreKeyAssignment(Configuration& config, const KeyAssignmentSnapshot& snapshot);

// Keys 0..107 except 96 (the left Windows key, which the Windows-key lock owns) and 100 (which
// shares its switch with key 101 and is only changed through it).
bool IsAssignableKey(std::size_t key);

// An untouched record: no choice stored for the key (its identity byte stays).
void ClearKeyChoice(KeyActionRecord& record);

// The key's own code, as restoring its default gives it: the four media keys are Consumer
// entries, every other key a plain key.
KeyEntry OwnKeyEntry(std::size_t key, const KeyNameTable& names);

// Whether the macro at `index` can be given to a key: a macro in use with a keyboard slot to play
// from (the first 32). The macro manager keeps at most 32, but a library written elsewhere may
// hold more.
bool IsPlayableMacroIndex(const MacroLibrary& macros, int index);

// The entry of a captured single key by its device code: the four media codes become Consumer
// entries, any other code a plain key.
KeyEntry SingleKeyEntry(std::uint8_t code);
// The entry of a combination: the codes of its first three keys, without consumer conversion.
KeyEntry CombinationEntry(const KeyNameTable& names, std::span<const std::uint8_t> keys, std::size_t count);

// The whole confirmation of the dialog: the choice is applied, the enable bit follows
// request.enabled, the marks follow what the next apply sends (MarkKeysToSend), and keymap.bin
// is written to programFolder. Restoring the default enables the key and sets request.enabled.
// "No function" gives the key its own code as restoring the default does, but keeps the enable
// bit the dialog chose.
AssignmentResult ApplyAssignment(Configuration& config, const MacroLibrary& macros, const KeyNameTable& names,
                                 std::size_t key, AssignmentRequest& request,
                                 const std::filesystem::path& programFolder);

}  // namespace velmora

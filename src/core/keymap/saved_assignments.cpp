/*
 * Turns saved key records back into four-byte key entries and writes them into the image where it
 * differs. RestoreSavedAssignments walks the keys, asks SavedEntryOf for the entry and compares it
 * with the live one; the macro slots and marks follow after the loop, once the entries are final.
 */
#include "core/keymap/saved_assignments.h"

#include <algorithm>

#include "core/keymap/assignment.h"
#include "core/keymap/function_catalogue.h"
#include "core/macro/macro_slots.h"

namespace velmora {

namespace {

constexpr std::uint8_t kMacroPlayB1 = 1;

KeyEntry FirstFour(const KeyActionRecord& record) {
  const auto p = record.payload();
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace

std::optional<KeyEntry> SavedEntryOf(std::size_t key, const KeyActionRecord& record, const KeyNameTable& names,
                                     const MacroLibrary& macros) {
  const auto kind = static_cast<ActionKind>(record.kind());
  switch (kind) {
    case ActionKind::SingleKey:
      if (record.count() != 1) return std::nullopt;
      return SingleKeyEntry(names.Code(record.payload()[0]));
    case ActionKind::Combination:
      if (record.count() == 0) return std::nullopt;
      return CombinationEntry(names, record.payload(), record.count());
    case ActionKind::Macro: {
      const KeyEntry play = FirstFour(record);
      if (play[0] != static_cast<std::uint8_t>(EntryKind::MacroPlay) || play[1] != kMacroPlayB1 ||
          !IsPlayableMacroIndex(macros, play[2])) {
        return std::nullopt;
      }
      // The fourth byte is forced to 0, so a leftover payload byte cannot make the entry differ
      // from {4, 1, position, 0}.
      return KeyEntry{play[0], play[1], play[2], 0};
    }
    case ActionKind::BasicFunction: {
      const KeyEntry function = FirstFour(record);
      // All four bytes must equal a catalogue entry; a partial match counts as none.
      if (FindFunctionNameByEntry(function).empty()) return std::nullopt;
      return function;
    }
    case ActionKind::PlaySound:
    case ActionKind::StartProgram:
    case ActionKind::OpenFile:
    case ActionKind::OpenFolder:
      // The path stays in the record: the entry carries just the key's default vk, so these four
      // kinds give the same entry.
      return KeyEntry{static_cast<std::uint8_t>(EntryKind::HostEvent), 0, kKeys[key].defaultVk, 0};
    default:
      return std::nullopt;
  }
}

std::size_t RestoreSavedAssignments(Configuration& config, const KeyNameTable& names, const MacroLibrary& macros) {
  std::size_t restored = 0;
  bool playsMacro = false;
  for (std::size_t key = 0; key < kKeyCount; ++key) {
    if (!IsAssignableKey(key)) continue;
    const auto saved = SavedEntryOf(key, config.table[key], names, macros);
    // Keys that already match are not counted and do not cause a slot rebuild.
    if (!saved || *saved == KeyEntryValue(config.image, key)) continue;
    std::ranges::copy(*saved, KeyEntryOf(config.image, key).begin());
    playsMacro = playsMacro || (*saved)[0] == static_cast<std::uint8_t>(EntryKind::MacroPlay);
    ++restored;
  }
  if (playsMacro) RebuildMacroSlots(macros, config.image);
  // Runs even when nothing was restored, and last, so that the marks reflect the final entries and
  // slots.
  MarkKeysToSend(config);
  return restored;
}

}  // namespace velmora

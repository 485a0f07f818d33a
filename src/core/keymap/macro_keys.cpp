#include "core/keymap/macro_keys.h"

#include <algorithm>
#include <optional>

#include "core/keymap/assignment.h"
#include "core/macro/macro_slots.h"
#include "core/model/key_tables.h"

namespace velmora {

namespace {

constexpr std::size_t kMacroPositionByte = 2;  // in the entry, and in the record's payload
constexpr std::uint8_t kNoMacro = 0xFF;        // a macro choice begun without a macro

struct Destination {
  bool names = false;  // the bytes name a macro from before the moves
  std::optional<std::size_t> position;  // where it is now; nothing when it is gone
};

Destination Follow(const std::vector<std::optional<std::size_t>>& newPositions, std::uint8_t old) {
  if (old == kNoMacro || old >= newPositions.size()) return {};  // not a macro of the library
  const auto now = newPositions[old];
  if (now && *now < image_layout::kMacroSlotCount) return {true, now};
  return {true, std::nullopt};
}

bool PlaysMacro(std::span<const std::uint8_t, 4> entry) {
  return entry[0] == static_cast<std::uint8_t>(EntryKind::MacroPlay);
}

bool RecordNamesMacro(const KeyActionRecord& record) {
  return record.kind() == static_cast<std::uint8_t>(ActionKind::Macro) &&
         record.payload()[0] == static_cast<std::uint8_t>(EntryKind::MacroPlay);
}

}  // namespace

KeysFollowResult FollowMacroMoves(Configuration& config, const MacroLibrary& library, const MacroMoves& moves,
                                  const KeyNameTable& names) {
  KeysFollowResult result;
  const auto newPositions = moves.NewPositions();
  std::vector<bool> entryDone(image_layout::kKeyTableSize / 4, false);  // keys 100 and 101 share one

  // From the last key down, so that of keys 100 and 101 (one switch) key 101 carries the change.
  for (std::size_t key = kKeyCount; key-- > 0;) {
    bool moved = false;
    bool reset = false;
    const std::size_t entryIndex = kKeys[key].entryOffset / 4;
    const auto entry = KeyEntryOf(config.image, key);
    if (!entryDone[entryIndex] && PlaysMacro(entry)) {
      const Destination to = Follow(newPositions, entry[kMacroPositionByte]);
      if (to.names && to.position) {
        moved = entry[kMacroPositionByte] != *to.position;
        entry[kMacroPositionByte] = static_cast<std::uint8_t>(*to.position);
      } else if (to.names) {
        const KeyEntry own = OwnKeyEntry(key, names);
        std::ranges::copy(own, entry.begin());
        reset = true;
      }
    }
    entryDone[entryIndex] = true;

    KeyActionRecord& record = config.table[key];
    if (RecordNamesMacro(record)) {
      const Destination to = Follow(newPositions, record.payload()[kMacroPositionByte]);
      if (to.names && to.position) {
        moved = moved || record.payload()[kMacroPositionByte] != *to.position;
        record.payload()[kMacroPositionByte] = static_cast<std::uint8_t>(*to.position);
      } else if (to.names || reset) {
        ClearKeyChoice(record);
      }
    }
    if (reset) {
      config.changed[key] = 1;
      result.reset.push_back(key);
    } else if (moved) {
      result.moved.push_back(key);
    }
  }
  RebuildMacroSlots(library, config.image);
  return result;
}

}  // namespace velmora

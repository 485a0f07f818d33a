/*
 * Turns the choice made for one key into two matching pieces of the configuration: the four-byte
 * entry in the device image and the action record in the table. ApplyAssignment checks the key and
 * macro first, then changes both, sets the enabled flag, marks the keys to send and saves the
 * keymap. A snapshot taken beforehand lets RestoreKeyAssignment put the earlier state back in
 * memory.
 */
#include "core/keymap/assignment.h"

#include <algorithm>

#include "core/keymap/function_catalogue.h"
#include "core/macro/macro_slots.h"
#include "core/model/data_files.h"
#include "core/model/key_tables.h"

namespace velmora {

namespace {

// Both ends are inclusive: keys 16 to 19 take their own entry from the factory table.
constexpr std::size_t kFirstMediaKey = 16;
constexpr std::size_t kLastMediaKey = 19;

// Device codes that are the low byte of a consumer usage: a captured single key with one of
// them becomes a Consumer entry.
constexpr std::uint8_t kConsumerMedia = 0x83;  // usage 0x0183
constexpr std::uint8_t kConsumerPlayPause = 0xCD;
constexpr std::uint8_t kConsumerVolumeUp = 0xE9;
constexpr std::uint8_t kConsumerVolumeDown = 0xEA;

constexpr std::uint8_t kMacroPlayB1 = 1;

// The entry and record refer into the configuration, so writing through them changes it directly;
// only defaultVk is a copy.
struct KeyParts {
  std::span<std::uint8_t, 4> entry;
  KeyActionRecord& record;
  std::uint8_t defaultVk;
};

void SetEntry(std::span<std::uint8_t, 4> entry, const KeyEntry& value) { std::ranges::copy(value, entry.begin()); }

std::uint8_t Kind(EntryKind kind) { return static_cast<std::uint8_t>(kind); }
std::uint8_t Kind(ActionKind kind) { return static_cast<std::uint8_t>(kind); }

// Copies the whole captured array whatever the count; the count alone tells how many keys are
// meant.
void CopyCaptured(KeyActionRecord& record, const AssignmentRequest& request) {
  std::ranges::copy(request.capturedKeys, record.payload().begin());
  record.count() = request.count;
}

}  // namespace

// Byte 2 holds the low byte of the code and byte 3 the high byte of a consumer usage: 0x83 gives
// 0x83, 1 for usage 0x0183, while 0xE9 gives 0xE9, 0.
KeyEntry SingleKeyEntry(std::uint8_t code) {
  switch (code) {
    case kConsumerMedia:
      return {Kind(EntryKind::Consumer), 0, code, 1};
    case kConsumerPlayPause:
    case kConsumerVolumeUp:
    case kConsumerVolumeDown:
      return {Kind(EntryKind::Consumer), 0, code, 0};
    default:
      return {Kind(EntryKind::Keyboard), 0, code, 0};
  }
}

KeyEntry CombinationEntry(const KeyNameTable& names, std::span<const std::uint8_t> keys, std::size_t count) {
  KeyEntry entry{Kind(EntryKind::Keyboard), 0, 0, 0};
  // Bounded by the keys really present as well as by the limit. With two keys used, bytes 1 and 2
  // are filled and byte 3 stays 0.
  const std::size_t used = std::min({count, kMaxCombinationKeys, keys.size()});
  for (std::size_t i = 0; i < used; ++i) entry[1 + i] = names.Code(keys[i]);
  return entry;
}

namespace {

// Relies on the enumerators from PlaySound to OpenFolder being host actions without a gap; one
// inserted between them would be treated as such too.
bool IsHostActionChoice(AssignmentChoice choice) {
  return choice >= AssignmentChoice::PlaySound && choice <= AssignmentChoice::OpenFolder;
}

// Applies the choice to entry and record; returns false when nothing was chosen.
bool ApplyChoice(Configuration& config, const MacroLibrary& macros, const KeyNameTable& names, std::size_t key,
                 const KeyParts& parts, const AssignmentRequest& request) {
  KeyActionRecord& record = parts.record;
  const AssignmentChoice choice = request.choice;

  if (choice == AssignmentChoice::SingleKey) {
    record.kind() = Kind(ActionKind::SingleKey);
    CopyCaptured(record, request);
    // With any other count only the record changes and the entry keeps its old value.
    if (request.count == 1) {
      const std::uint8_t captured = request.capturedKeys[0];
      // Must follow CopyCaptured, since it wipes the kind, count and payload just written. The
      // entry is still set below.
      if (captured == parts.defaultVk) ClearKeyChoice(record);  // its own key: an untouched record
      SetEntry(parts.entry, SingleKeyEntry(names.Code(captured)));
    }
    return true;
  }

  if (choice == AssignmentChoice::Combination) {
    record.kind() = Kind(ActionKind::Combination);
    CopyCaptured(record, request);
    SetEntry(parts.entry, CombinationEntry(names, request.capturedKeys, request.count));
    return true;
  }

  if (choice == AssignmentChoice::Macro) {
    // An index of -1 becomes 255 here, which goes into the record's payload only.
    const auto slot = static_cast<std::uint8_t>(request.macroIndex & 0xFF);
    const KeyEntry play{Kind(EntryKind::MacroPlay), kMacroPlayB1, slot, 0};
    record.kind() = Kind(ActionKind::Macro);
    std::ranges::copy(play, record.payload().begin());
    // No macro picked yet: the record says macro, but the key's entry and the macro slots stay as
    // they were.
    if (request.macroIndex == -1) return true;
    SetEntry(parts.entry, play);
    RebuildMacroSlots(macros, config.image);
    return true;
  }

  if (choice == AssignmentChoice::BasicFunction) {
    record.kind() = Kind(ActionKind::BasicFunction);
    // An unknown name changes only the record's kind; entry and payload keep their earlier
    // contents.
    if (const CatalogueFunction* function = FindFunctionByName(request.functionName)) {
      SetEntry(parts.entry, function->entry);
      std::ranges::copy(function->entry, record.payload().begin());
    }
    return true;
  }

  if (IsHostActionChoice(choice)) {
    // The choice's number is stored directly as the record's kind, so the host action values of
    // AssignmentChoice are part of the stored data.
    record.kind() = static_cast<std::uint8_t>(choice);
    record.vk() = parts.defaultVk;
    // Carries the virtual key itself, not the device code that names.Code would give.
    SetEntry(parts.entry, {Kind(EntryKind::HostEvent), 0, parts.defaultVk, 0});
    std::ranges::copy(kHostActionPayload, record.payload().begin());
    record.setPath(request.path);
    return true;
  }

  if (choice == AssignmentChoice::NoFunction) {
    // The key's own code, as "初始值" gives it: a media key keeps its consumer usage (a keyboard
    // entry with the usage's low byte would be a reserved key of another usage page).
    ClearKeyChoice(record);
    SetEntry(parts.entry, OwnKeyEntry(key, names));
    SetKeyEnabled(config.image, key, true);
    return true;
  }

  return false;
}

// Lets -1 through as "none picked yet"; any other index must name a playable macro.
bool MacroIndexUsable(const MacroLibrary& macros, const AssignmentRequest& request) {
  if (request.RestoresDefault() || request.choice != AssignmentChoice::Macro) return true;
  if (request.macroIndex == -1) return true;
  return IsPlayableMacroIndex(macros, request.macroIndex);
}

}  // namespace

void ClearKeyChoice(KeyActionRecord& record) {
  record.kind() = Kind(ActionKind::SingleKey);
  record.count() = 0;
  std::ranges::fill(record.payload(), 0);
}

// Indexes kKeys unchecked, so the key must be below kKeyCount.
KeyEntry OwnKeyEntry(std::size_t key, const KeyNameTable& names) {
  if (key >= kFirstMediaKey && key <= kLastMediaKey) return kKeys[key].factoryEntry;
  return {Kind(EntryKind::Keyboard), 0, names.Code(kKeys[key].defaultVk), 0};
}

bool IsPlayableMacroIndex(const MacroLibrary& macros, int index) {
  // The smaller of the two counts decides: with 3 macros and at least 3 slots, indexes 0 to 2 are
  // playable.
  const std::size_t usable = std::min(macros.MacroCount(), image_layout::kMacroSlotCount);
  return index >= 0 && static_cast<std::size_t>(index) < usable;
}

KeyAssignmentSnapshot SnapshotKeyAssignment(const Configuration& config, std::size_t key) {
  KeyAssignmentSnapshot snapshot;
  if (key >= kKeyCount) return snapshot;
  snapshot.key = key;
  snapshot.entry = KeyEntryValue(config.image, key);
  snapshot.record = config.table[key];
  snapshot.enabled = IsKeyEnabled(config.image, key);
  // The whole slot area is kept, because assigning a macro rebuilds it and so changes more than
  // this key's bytes.
  const auto slots = config.image.bytes.begin() + image_layout::kMacroSlots;
  std::copy(slots, slots + snapshot.macroSlots.size(), snapshot.macroSlots.begin());
  return snapshot;
}

void RestoreKeyAssignment(Configuration& config, const KeyAssignmentSnapshot& snapshot) {
  if (snapshot.key >= kKeyCount) return;
  SetEntry(KeyEntryOf(config.image, snapshot.key), snapshot.entry);
  config.table[snapshot.key] = snapshot.record;
  SetKeyEnabled(config.image, snapshot.key, snapshot.enabled);
  std::ranges::copy(snapshot.macroSlots, config.image.bytes.begin() + image_layout::kMacroSlots);
  // The restored bytes have to be sent again. Nothing is written to disk here.
  MarkKeysToSend(config);
}

bool IsAssignableKey(std::size_t key) { return key < kKeyCount && key != kLeftWindowsKey && key != kSharedSwitchKey; }

AssignmentResult ApplyAssignment(Configuration& config, const MacroLibrary& macros, const KeyNameTable& names,
                                 std::size_t key, AssignmentRequest& request,
                                 const std::filesystem::path& programFolder) {
  AssignmentResult result;
  if (!IsAssignableKey(key)) return result;
  // Tested before anything is modified, so a refused macro leaves configuration and file
  // untouched.
  if (!MacroIndexUsable(macros, request)) {
    result.status = AssignmentStatus::NoSuchMacro;
    return result;
  }

  // The key's own code comes from the fixed per-key table, so that a table whose vk bytes were
  // never filled in (a keymap.bin created on the spot) still restores the right code.
  const KeyParts parts{KeyEntryOf(config.image, key), config.table[key], kKeys[key].defaultVk};

  if (request.RestoresDefault()) {
    ClearKeyChoice(parts.record);
    SetEntry(parts.entry, OwnKeyEntry(key, names));
    // Written into the caller's request, which therefore shows the key as enabled afterwards.
    request.enabled = true;
    result.status = AssignmentStatus::Applied;
  } else {
    // Even when nothing was chosen the steps below run, so a change of the enabled flag alone is
    // applied and saved.
    result.status = ApplyChoice(config, macros, names, key, parts, request) ? AssignmentStatus::Applied
                                                                             : AssignmentStatus::NothingChosen;
  }

  SetKeyEnabled(config.image, key, request.enabled);
  MarkKeysToSend(config);
  // A failed save does not undo the change in memory; status stays as set, and saved and
  // saveProblem carry the outcome.
  result.saved = SaveKeymap(programFolder, config.image, config.table, &result.saveProblem);
  return result;
}

}  // namespace velmora

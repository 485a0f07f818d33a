// Applying the key assignment dialog's choice: the key's entry, record, enable bit, changed flag,
// the macro slots, and keymap.bin.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/keymap/assignment.h"
#include "core/macro/macro_slots.h"
#include "core/model/data_files.h"
#include "core/model/key_tables.h"
#include "core/model/utf16.h"
#include "macro_test_support.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Positions in kKeys, the image's key entries and the record table, not key codes. Key 63 is the
// one whose record carries 'A' and whose factory entry sends usage 0x04.
constexpr std::size_t kKeyA = 63, kKeyBackslash = 54, kVolumeDownKey = 16, kMediaKey = 17, kKeyApps = 101;

// Fills in what the dialog would have captured. The keys must fit into capturedKeys, and the slots
// after them keep their defaults. enabled keeps its default too, which the tests rely on to mean
// an enabled key.
AssignmentRequest Choose(AssignmentChoice choice, std::vector<std::uint8_t> keys = {}) {
  AssignmentRequest r;
  r.choice = choice;
  std::ranges::copy(keys, r.capturedKeys.begin());
  r.count = static_cast<std::uint8_t>(keys.size());
  return r;
}

// Binary mode and stream buffer iterators keep each byte as it is, with no line end conversion or
// skipped blanks. A file that cannot be opened yields an empty vector.
std::vector<std::uint8_t> FileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Assignment : public ::testing::Test {
 protected:
  // Table-driven tests call this again for each row, so it has to reset the folder, the
  // configuration and the macros by itself and not count on a new fixture object.
  void SetUp() override {
    // The test's name is part of the folder, so tests running at the same time in separate
    // processes do not delete each other's keymap.bin.
    folder = fs::temp_directory_path() /
             ("velmora-assign-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    config = Configuration{};
    macros = MacroLibrary{};
    // The keyboard as shipped: factory entries, every key enabled, records with their vk only.
    for (std::size_t k = 0; k < kKeyCount; ++k) std::ranges::copy(kKeys[k].factoryEntry, KeyEntryOf(config.image, k).begin());
    std::ranges::fill(config.image.KeyEnableMask(), 0xFF);
    // Gives each record the vk of its key. Host actions are found by that value, and Untouched
    // leaves it out of its check.
    RefreshKeyIdentities(config.table);
    macros.Record(0).SetName(u"one");
    macros.Record(0).SetLoopCount(1);
    macros.Record(0).StoreSteps(test::Macro({test::Dn('A'), test::Up('A')}));
    macros.Record(1).SetName(u"two");
    macros.Record(1).SetLoopCount(300);
    // Must come last: changed flags compare the image with these copies. Taken earlier, the
    // factory entries written above would themselves count as changes.
    config.TakeSyncedCopies();  // the keyboard holds this
  }
  void TearDown() override { fs::remove_all(folder); }

  // The request is kept in last because ApplyAssignment can alter it. Restoring the default sets
  // enabled, and a test reads that back from here.
  AssignmentResult Apply(std::size_t key, AssignmentRequest request) {
    last = request;
    return ApplyAssignment(config, macros, names, key, last, folder);
  }
  KeyEntry Entry(std::size_t key) const { return KeyEntryValue(config.image, key); }
  std::vector<std::uint8_t> Payload(std::size_t key, std::size_t n = 4) const {
    const auto p = config.table[key].payload();
    return {p.begin(), p.begin() + static_cast<std::ptrdiff_t>(n)};
  }
  // Tells whether a record holds no assignment. The vk is not looked at, since it identifies the
  // key and is filled in for unassigned keys as well.
  bool Untouched(std::size_t key) const {
    const KeyActionRecord& r = config.table[key];
    return r.kind() == 0 && r.count() == 0 && std::ranges::all_of(r.payload(), [](auto b) { return b == 0; });
  }

  fs::path folder;
  Configuration config;
  MacroLibrary macros;
  KeyNameTable names = BuildKeyNameTable();
  AssignmentRequest last;
};

// A captured key code is translated to a usage in byte 2 of the entry: 'B' becomes {0, 0, 0x05,
// 0}. The media codes switch to kind 3 and spread a 16-bit usage over bytes 2 and 3, low byte
// first, so 0x0183 is stored as 0x83, 1.
TEST_F(Assignment, SingleKeysWriteTheirCodeAndTheFourMediaCodesBecomeConsumerEntries) {
  struct Case {
    std::size_t key;
    std::uint8_t captured;
    KeyEntry entry;
    bool changed;
  } cases[] = {
      {kKeyA, 'B', {0, 0, 0x05, 0}, true},
      {kKeyA, 175, {3, 0, 0xE9, 0}, true},   // "Volume UP "
      {kKeyA, 181, {3, 0, 0x83, 1}, true},   // "Media ": consumer usage 0x0183
      {kKeyA, 179, {3, 0, 0xCD, 0}, true},
      {kKeyA, 174, {3, 0, 0xEA, 0}, true},
      {kKeyA, 'A', {0, 0, 0x04, 0}, false},  // its own key: an untouched record
      {kVolumeDownKey, 174, {3, 0, 0xEA, 0}, false},
      {kKeyA, 0xA6, {0, 0, 0x00, 0}, true},  // a key without a code writes code 0
  };
  for (const Case& c : cases) {
    // Starts again from the factory state, so each changed flag is measured against the keyboard
    // as shipped and not against the previous row.
    SetUp();
    const auto r = Apply(c.key, Choose(AssignmentChoice::SingleKey, {c.captured}));
    EXPECT_EQ(r.status, AssignmentStatus::Applied);
    EXPECT_EQ(Entry(c.key), c.entry) << int(c.captured);
    EXPECT_EQ(config.changed[c.key], c.changed) << int(c.captured);
    if (c.changed) {
      EXPECT_EQ(config.table[c.key].count(), 1);
      EXPECT_EQ(config.table[c.key].payload()[0], c.captured);
    } else {
      // Choosing the key's own code leaves no assignment behind: the record is empty, as if the
      // key had never been changed.
      EXPECT_TRUE(Untouched(c.key));
    }
  }
}

// With no captured key there is no code to write. The entry must stay as it was and not become
// code 0, which is what a captured key without a code gives.
TEST_F(Assignment, ASingleKeyChoiceWithoutOneCapturedKeyLeavesTheEntry) {
  const KeyEntry before = Entry(kKeyA);
  Apply(kKeyA, Choose(AssignmentChoice::SingleKey, {}));
  EXPECT_EQ(Entry(kKeyA), before);
  EXPECT_TRUE(Untouched(kKeyA));
}

// Codes are packed from byte 1 on, unlike a single key, whose code sits in byte 2. Left Ctrl (162)
// and 'C' therefore give {0, 0xE0, 0x06, 0}, while the record keeps the captured key codes
// themselves.
TEST_F(Assignment, CombinationsWriteUpToThreeCodesWithoutConsumerConversion) {
  Apply(kKeyA, Choose(AssignmentChoice::Combination, {162, 'C'}));
  EXPECT_EQ(Entry(kKeyA), (KeyEntry{0, 0xE0, 0x06, 0}));
  EXPECT_EQ(Payload(kKeyA, 3), (std::vector<std::uint8_t>{162, 'C', 0}));
  EXPECT_EQ(config.table[kKeyA].count(), 2);
  EXPECT_EQ(config.table[kKeyA].kind(), 1);
  EXPECT_EQ(config.changed[kKeyA], 1);

  // Code 175 alone would become a kind 3 entry. Within a combination the entry stays kind 0 and
  // takes just the usage byte 0xE9.
  Apply(kKeyA, Choose(AssignmentChoice::Combination, {164, 175, 'X'}));
  EXPECT_EQ(Entry(kKeyA), (KeyEntry{0, 0xE2, 0xE9, 0x1B}));

  Apply(kKeyA, Choose(AssignmentChoice::Combination, {'B'}));  // one key: still sent, so marked
  EXPECT_EQ(Entry(kKeyA), (KeyEntry{0, 0x05, 0, 0}));
  EXPECT_EQ(config.changed[kKeyA], 1);
}

TEST_F(Assignment, AMacroPlaysItsSlotAndTheSlotsAreRebuilt) {
  // The library holds two macros, so slot 2 belongs to none of them. The filler shows that
  // rebuilding writes the slots in use and leaves the rest alone.
  std::ranges::fill(config.image.MacroSlot(2), 0x77);
  const auto r = Apply(kKeyA, [] {
    auto q = Choose(AssignmentChoice::Macro);
    q.macroIndex = 1;
    return q;
  }());
  EXPECT_EQ(r.status, AssignmentStatus::Applied);
  // Byte 2 carries the macro's index, here 1. The record's payload repeats the entry.
  EXPECT_EQ(Entry(kKeyA), (KeyEntry{4, 1, 1, 0}));
  EXPECT_EQ(Payload(kKeyA), (std::vector<std::uint8_t>{4, 1, 1, 0}));
  EXPECT_EQ(config.table[kKeyA].kind(), 2);
  EXPECT_EQ(config.changed[kKeyA], 1);
  EXPECT_EQ(config.image.MacroSlot(0)[3], 0x04);  // press A
  EXPECT_EQ(config.image.MacroSlot(1)[0], 0x01);  // 300 loops, big-endian
  EXPECT_EQ(config.image.MacroSlot(1)[1], 0x2C);
  EXPECT_TRUE(std::ranges::all_of(config.image.MacroSlot(2), [](auto b) { return b == 0x77; }));
}

TEST_F(Assignment, AMacroChoiceWithoutAMacroChangesOnlyTheRecordAndAnUnknownMacroNothing) {
  const KeyEntry before = Entry(kKeyA);
  auto none = Choose(AssignmentChoice::Macro);
  // -1 stands for no macro selected and is not an error. The payload takes it as 0xFF in the index
  // byte, but the entry is not written, so the keyboard has nothing new to receive and the flag
  // stays 0.
  none.macroIndex = -1;
  Apply(kKeyA, none);
  EXPECT_EQ(Entry(kKeyA), before);
  EXPECT_EQ(Payload(kKeyA), (std::vector<std::uint8_t>{4, 1, 0xFF, 0}));
  EXPECT_EQ(config.changed[kKeyA], 0);

  SetUp();
  const Configuration original = config;
  // Indexes 0 and 1 exist, so 2 is the first one past the library. -2 checks that -1 alone among
  // the negative values has the meaning of no macro.
  for (int index : {2, 32, 200, -2}) {
    auto unknown = Choose(AssignmentChoice::Macro);
    unknown.macroIndex = index;
    const auto r = Apply(kKeyA, unknown);
    EXPECT_EQ(r.status, AssignmentStatus::NoSuchMacro) << index;
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(config.image, original.image);
    EXPECT_EQ(config.table, original.table);
  }
  // The second SetUp emptied the folder, so a keymap.bin found here could come only from one of
  // the refused choices.
  EXPECT_FALSE(fs::exists(folder / "keymap.bin"));
}

// The function is looked up by its name in the catalogue and its four bytes go to the entry and
// the payload alike. This one yields the same entry as the combination of left Ctrl and 'C', yet
// its record has kind 3 instead of 1.
TEST_F(Assignment, ABasicFunctionWritesItsCatalogueEntry) {
  auto copy = Choose(AssignmentChoice::BasicFunction);
  copy.functionName = u"复制";
  Apply(kKeyA, copy);
  EXPECT_EQ(Entry(kKeyA), (KeyEntry{0, 0xE0, 0x06, 0}));
  EXPECT_EQ(Payload(kKeyA), (std::vector<std::uint8_t>{0, 0xE0, 0x06, 0}));
  EXPECT_EQ(config.table[kKeyA].kind(), 3);
  EXPECT_EQ(config.changed[kKeyA], 1);

  auto unknown = Choose(AssignmentChoice::BasicFunction);
  unknown.functionName = u"多媒体";  // a group, not a function
  Apply(kKeyA, unknown);
  EXPECT_EQ(Entry(kKeyA), (KeyEntry{0, 0xE0, 0x06, 0}));  // unchanged
  EXPECT_EQ(config.changed[kKeyA], 1);
}

// The entry makes the keyboard report 93, the key's vk, and the path stays in the record on the
// host. Keys 100 and 101 share one switch, so both entries must change or the switch could still
// send its old code.
TEST_F(Assignment, AHostActionMakesTheKeyReportItselfAndStoresThePath) {
  for (auto choice : {AssignmentChoice::PlaySound, AssignmentChoice::StartProgram, AssignmentChoice::OpenFile,
                      AssignmentChoice::OpenFolder}) {
    auto request = Choose(choice);
    // Blanks and shell characters are included on purpose: the path must come back from the record
    // unit for unit.
    request.path = u"/home/user/My Tools/run $(x).sh";
    Apply(kKeyApps, request);
    EXPECT_EQ(Entry(kKeyApps), (KeyEntry{10, 0, 93, 0}));
    EXPECT_EQ(Entry(100), (KeyEntry{10, 0, 93, 0}));  // key 100 shares the switch
    EXPECT_EQ(Payload(kKeyApps), (std::vector<std::uint8_t>{3, 0, 0x23, 2}));
    // The stored kind is the numeric value of the choice, so renumbering AssignmentChoice would
    // change what existing keymap.bin files mean.
    EXPECT_EQ(config.table[kKeyApps].kind(), static_cast<std::uint8_t>(choice));
    EXPECT_EQ(config.table[kKeyApps].vk(), 93);
    EXPECT_EQ(config.table[kKeyApps].path(), request.path);
    EXPECT_EQ(config.changed[kKeyApps], 1);
  }
}

TEST_F(Assignment, NoFunctionAndRestoreDefaultGiveTheKeyItsOwnCode) {
  struct Case {
    std::size_t key;
    bool restore;
    KeyEntry entry;
    bool marked;  // the keyboard (factory state) does not hold this entry
  } cases[] = {
      // A media key keeps its Consumer entry: a keyboard entry with the usage's low byte would be
      // a reserved key of the keyboard page.
      {kVolumeDownKey, false, {3, 0, 0xEA, 0}, false},
      {kVolumeDownKey, true, {3, 0, 0xEA, 0}, false},
      {kMediaKey, false, {3, 0, 0x83, 1}, false},
      {kMediaKey, true, {3, 0, 0x83, 1}, false},
      {18, false, {3, 0, 0xCD, 0}, false},
      {19, false, {3, 0, 0xE9, 0}, false},
      {kKeyA, false, {0, 0, 0x04, 0}, false},
      {kKeyA, true, {0, 0, 0x04, 0}, false},
      {kKeyBackslash, true, {0, 0, 0x32, 0}, true},  // the name table's code, not the factory 0x31
  };
  for (const Case& c : cases) {
    SetUp();
    // Gives the key an assignment and disables it first, so that the next call has an entry, a
    // record and an enable bit to put back.
    Apply(c.key, Choose(AssignmentChoice::Combination, {162, 'C'}));
    SetKeyEnabled(config.image, c.key, false);
    auto request = Choose(AssignmentChoice::NoFunction);
    // Restoring the default is requested through this special count, not through a choice of its
    // own.
    if (c.restore) request.count = kRestoreDefaultCount;
    request.enabled = c.restore ? false : true;  // restore enables whatever the dialog showed
    Apply(c.key, request);
    EXPECT_EQ(Entry(c.key), c.entry) << c.key << (c.restore ? " restore" : " none");
    EXPECT_TRUE(Untouched(c.key));
    EXPECT_TRUE(IsKeyEnabled(config.image, c.key));
    // The flag compares with the factory state taken in SetUp, not with the combination applied
    // just before. Only the backslash row differs, 0x32 against 0x31.
    EXPECT_EQ(config.changed[c.key], c.marked) << c.key;
    if (c.restore) {
      EXPECT_TRUE(last.enabled);
    }
  }
  // The backslash key keeps the name table's code, which then counts as a change.
  RecomputeChangedFlags(config);
  EXPECT_EQ(config.changed[kKeyBackslash], 1);
}

TEST_F(Assignment, NoFunctionOnAnUntouchedMediaKeyChangesNothing) {
  for (std::size_t key = kVolumeDownKey; key <= 19; ++key) {
    SetUp();
    const KeyEntry before = Entry(key);
    Apply(key, Choose(AssignmentChoice::NoFunction));
    EXPECT_EQ(Entry(key), before) << key;
    // Compares the whole image, so a write to another key or to a macro slot would fail here too.
    EXPECT_EQ(config.image, config.syncedImage) << key;  // nothing for the next apply to send
    EXPECT_EQ(config.changed[key], 0) << key;
  }
}

// The marks follow the whole entry and the enable bit against what the keyboard holds, whatever
// the choice was: any change the next apply sends is marked, a choice that gives the keyboard
// back what it holds is not.
TEST_F(Assignment, WhatIsMarkedIsWhatTheNextApplySends) {
  auto disabled = [](AssignmentRequest r) {
    r.enabled = false;
    return r;
  };
  // onKeyboard sets up what the keyboard already holds and now is the choice under test. The same
  // combination twice is therefore unmarked, while going back to the key's own 'A' is marked,
  // although that is its factory code.
  struct Case {
    const char* what;
    AssignmentRequest onKeyboard;  // applied, then sent (synced copies taken)
    AssignmentRequest now;
    bool marked;
  } cases[] = {
      {"own key after a combination", Choose(AssignmentChoice::Combination, {162, 'C'}),
       Choose(AssignmentChoice::SingleKey, {'A'}), true},
      {"a one-key combination", Choose(AssignmentChoice::Nothing), Choose(AssignmentChoice::Combination, {'B'}), true},
      {"the combination the keyboard holds", Choose(AssignmentChoice::Combination, {162, 'C'}),
       Choose(AssignmentChoice::Combination, {162, 'C'}), false},
      {"enabled again, nothing chosen", disabled(Choose(AssignmentChoice::Nothing)), Choose(AssignmentChoice::Nothing),
       true},
      {"no function on a key held as another key", Choose(AssignmentChoice::SingleKey, {'B'}),
       Choose(AssignmentChoice::NoFunction), true},
  };
  for (const Case& c : cases) {
    SetUp();
    Apply(kKeyA, c.onKeyboard);
    // Stands for a completed send: from here on, the flags are measured against the result of the
    // first choice.
    config.TakeSyncedCopies();
    Apply(kKeyA, c.now);
    EXPECT_EQ(config.changed[kKeyA], c.marked) << c.what;
    // Only one key is edited, so any difference between the two images belongs to it, and the flag
    // has to agree with that comparison.
    EXPECT_EQ(config.changed[kKeyA] != 0, config.image != config.syncedImage) << c.what;
  }
}

TEST_F(Assignment, RestoreDefaultWorksEvenWhenTheRecordsNeverGotTheirKeyCodes) {
  // With every vk at 0, the default code cannot be derived from the record and has to come from
  // the key's position.
  for (auto& r : config.table) r.vk() = 0;  // a keymap.bin created on the spot
  auto request = Choose(AssignmentChoice::Nothing);
  // The count outranks the choice: even Nothing restores the default when it is set.
  request.count = kRestoreDefaultCount;
  Apply(kKeyA, request);
  EXPECT_EQ(Entry(kKeyA), (KeyEntry{0, 0, 0x04, 0}));
}

TEST_F(Assignment, NothingChosenKeepsEntryAndRecordButStillSetsTheEnableBitAndSaves) {
  Apply(kKeyA, Choose(AssignmentChoice::Combination, {162, 'C'}));
  const KeyEntry entry = Entry(kKeyA);
  const KeyActionRecord record = config.table[kKeyA];
  auto request = Choose(AssignmentChoice::Nothing);
  request.enabled = false;
  const auto r = Apply(kKeyA, request);
  // NothingChosen is not a failure. The enable bit was still applied and the file written, so
  // callers must look at saved separately.
  EXPECT_EQ(r.status, AssignmentStatus::NothingChosen);
  EXPECT_TRUE(r.saved);
  EXPECT_EQ(Entry(kKeyA), entry);
  EXPECT_EQ(config.table[kKeyA], record);
  EXPECT_FALSE(IsKeyEnabled(config.image, kKeyA));
  EXPECT_EQ(config.changed[kKeyA], 1);  // a disabled key is marked
}

TEST_F(Assignment, KeymapIsWrittenWithTheImageAndTheTable) {
  const auto r = Apply(kKeyA, Choose(AssignmentChoice::SingleKey, {'B'}));
  EXPECT_TRUE(r.saved);
  // The expected file is built from the configuration after the call, image first and raw records
  // after it, so the check also covers the order of the two parts.
  std::vector<std::uint8_t> expected(config.image.bytes.begin(), config.image.bytes.end());
  const auto* table = reinterpret_cast<const std::uint8_t*>(config.table.data());
  expected.insert(expected.end(), table, table + sizeof(KeyActionTable));
  EXPECT_EQ(FileBytes(folder / "keymap.bin"), expected);

  // A folder that cannot be written keeps the change in memory and says so in the result.
  const auto failed = ApplyAssignment(config, macros, names, kKeyA, last, folder / "missing");
  EXPECT_FALSE(failed.saved);
}

TEST_F(Assignment, KeysOutsideThePictureAndKeys96And100AreNeverAssigned) {
  const Configuration original = config;
  // 96 and 100 lie inside the table but cannot be chosen; 108 is the first index past the last
  // assignable key, 107. Key 100 still receives an entry when a host action is given to key 101.
  for (std::size_t key : {std::size_t{96}, std::size_t{100}, std::size_t{108}, std::size_t{255}}) {
    const auto r = Apply(key, Choose(AssignmentChoice::SingleKey, {'B'}));
    EXPECT_EQ(r.status, AssignmentStatus::KeyNotAssignable) << key;
    EXPECT_FALSE(r.saved);
  }
  EXPECT_EQ(config.image, original.image);
  EXPECT_EQ(config.table, original.table);
  EXPECT_EQ(config.changed, original.changed);
  EXPECT_FALSE(fs::exists(folder / "keymap.bin"));
  EXPECT_TRUE(IsAssignableKey(101));
  EXPECT_TRUE(IsAssignableKey(0));
  EXPECT_TRUE(IsAssignableKey(107));
}

}  // namespace
}  // namespace velmora

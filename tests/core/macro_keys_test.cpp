// Keys follow their macro: New, Delete, a rename and a sort move macros in the list, and every key
// that plays one (its entry and its record) is given the macro's new position; a key whose macro
// is gone gets its own code back and is marked. The macro manager's commit writes that.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <utility>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/keymap/assignment.h"
#include "core/keymap/macro_keys.h"
#include "core/macro/macro_commit_mark.h"
#include "core/macro/macro_list.h"
#include "core/macro/macro_slots.h"
#include "core/model/data_files.h"
#include "core/model/key_tables.h"
#include "macro_test_support.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Positions in kKeys, which also index the image's key entries, the action table and the changed
// marks.
constexpr std::size_t kKeyA = 63, kKeyB = 82, kKeyC = 81, kMediaKey = 17, kKeyApps = 101, kKeyAppsTwin = 100;

// A view only: the vector must outlive the span.
std::span<const std::uint8_t> AsBytes(const std::vector<char>& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// A file that is missing or cannot be opened gives an empty vector, not an error.
std::vector<char> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using KeyAndVk = std::initializer_list<std::pair<std::size_t, char>>;

// Byte 0 of an entry is its kind. Byte 2 is the macro's slot only when that kind is MacroPlay, so
// a test checks the kind or knows it from Give.
std::uint8_t SlotOf(const DeviceImage& image, std::size_t key) { return KeyEntryValue(image, key)[2]; }

// A library of named macros, each with its own steps (a press and release of its own key), and
// keys given macros through the key assignment.
class KeysFollow : public ::testing::Test {
 protected:
  // Touches only the configuration, so a test can call it again for a new one and fill the library
  // itself.
  void SetUp() override {
    // A whole configuration, as a keyboard read leaves it.
    config->image = FactoryConfiguration().image;
    for (std::size_t k = 0; k < kKeyCount; ++k)
      std::ranges::copy(kKeys[k].factoryEntry, KeyEntryOf(config->image, k).begin());
    std::ranges::fill(config->image.KeyEnableMask(), 0xFF);
    RefreshKeyIdentities(config->table);
  }
  // Appends without sorting. Tests of New and Rename must add their names in list order; the sort
  // test adds them out of order on purpose.
  void Add(const std::u16string& name, std::uint8_t key) {
    const std::size_t i = library->MacroCount();
    library->Record(i).SetName(name);
    library->Record(i).SetLoopCount(1);
    library->Record(i).StoreSteps(test::Macro({test::Dn(key), test::Up(key)}));
  }
  // Sets the key's entry and its record. It also passes the folder on: in KeysFollow there is none
  // and the assignment still counts as applied, while in MacroCommit this writes keymap.bin. A
  // failed ASSERT here leaves only this helper, and the test goes on.
  void Give(std::size_t key, int macro) {
    AssignmentRequest request;
    request.choice = AssignmentChoice::Macro;
    request.macroIndex = macro;
    ASSERT_EQ(ApplyAssignment(*config, *library, names, key, request, folder).status, AssignmentStatus::Applied);
  }
  // The host key of the steps the key's slot plays (each macro presses its own key).
  std::uint8_t PlayedKey(std::size_t key) const {
    const auto slot = config->image.MacroSlot(SlotOf(config->image, key));
    // A step begins with its delay byte and the key follows, so + 1 is the device code of the
    // first step. Compare it with Names().Code(), not with the virtual key.
    return slot[slot_layout::kSteps + 1];
  }
  // The name of the macro the key's record names.
  std::u16string RecordMacro(std::size_t key) const {
    return library->Record(config->table[key].payload()[2]).Name();
  }

  const KeyNameTable names = BuildKeyNameTable();
  std::unique_ptr<Configuration> config = std::make_unique<Configuration>();
  std::unique_ptr<MacroLibrary> library = std::make_unique<MacroLibrary>();
  fs::path folder = fs::temp_directory_path() / "velmora-keys-follow-unused";  // never written: no folder
};

// The keys start on macros 0, 1 and 2, and the media key shares macro 1 with key B, so two keys
// must move together. A rename of macro 0 to the end, for example, must leave A on 2, B and the
// media key on 0 and C on 1.
TEST_F(KeysFollow, EveryListChangeKeepsEachKeyOnItsMacro) {
  struct Case {
    const char* what;
    std::function<void(MacroLibrary&, MacroMoves&)> change;
  };
  const Case cases[] = {
      {"New sorts into a gap", [](MacroLibrary& l, MacroMoves& m) { ASSERT_EQ(NewMacro(l, &m), 1u); }},
      {"a rename sorts to the end", [](MacroLibrary& l, MacroMoves& m) { RenameMacro(l, 0, u"宏指令_999", &m); }},
      {"a rename sorts to the front", [](MacroLibrary& l, MacroMoves& m) { RenameMacro(l, 2, u"a", &m); }},
      {"New, then renames and another New",
       [](MacroLibrary& l, MacroMoves& m) {
         NewMacro(l, &m);
         // Each index counts in the list as the steps before left it. After New the order is A's,
         // the new one, B's, C's, so 3 is C's macro; as "b" it goes to the front and A's is then
         // at 1.
         RenameMacro(l, 3, u"b", &m);
         RenameMacro(l, 1, u"宏指令_999", &m);
         NewMacro(l, &m);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    config = std::make_unique<Configuration>();
    SetUp();
    *library = MacroLibrary{};
    Add(u"宏指令_001", 'A');
    Add(u"宏指令_003", 'B');
    Add(u"宏指令_004", 'C');
    Give(kKeyA, 0);
    Give(kKeyB, 1);
    Give(kKeyC, 2);
    Give(kMediaKey, 1);
    // Sized before the change: it maps the positions the keys still hold to the new ones.
    MacroMoves moves(library->MacroCount());
    c.change(*library, moves);
    const auto changedBefore = config->changed;
    const KeysFollowResult result = FollowMacroMoves(*config, *library, moves, names);

    EXPECT_TRUE(result.reset.empty());
    for (const auto& [key, vk] : KeyAndVk{{kKeyA, 'A'}, {kKeyB, 'B'}, {kKeyC, 'C'}, {kMediaKey, 'B'}}) {
      EXPECT_EQ(KeyEntryValue(config->image, key)[0], static_cast<std::uint8_t>(EntryKind::MacroPlay)) << key;
      // This reads the steps in the image's slot, so following the moves must also bring the slots
      // into the library's new order. Changing the slot numbers alone would make the keys play
      // other macros.
      EXPECT_EQ(PlayedKey(key), test::Names().Code(static_cast<std::uint8_t>(vk))) << key;
      EXPECT_EQ(config->table[key].payload()[2], SlotOf(config->image, key)) << key;
      EXPECT_EQ(library->Record(SlotOf(config->image, key)).Steps().host[1], vk) << key;
    }
    // A key that moved with its macro still does the same thing, so it is not marked as changed.
    EXPECT_EQ(config->changed, changedBefore);
  }
}

TEST_F(KeysFollow, AKeyWhoseMacroIsDeletedGetsItsOwnCodeBackAndIsMarked) {
  Add(u"a", 'A');
  Add(u"b", 'B');
  Add(u"c", 'C');
  Give(kKeyA, 1);
  Give(kMediaKey, 1);
  Give(kKeyApps, 1);  // keys 100 and 101 are one switch: one entry
  Give(kKeyC, 2);
  // Clears what the assignments may have marked, so that the marks checked below come from the
  // deletion alone.
  config->changed.fill(0);
  const KeyActionRecord appsTwin = config->table[kKeyAppsTwin];

  MacroMoves moves(library->MacroCount());
  ASSERT_TRUE(DeleteMacro(*library, 1, &moves).deleted);
  const KeysFollowResult result = FollowMacroMoves(*config, *library, moves, names);

  // The order counts in this comparison: 101, 63, 17, the highest key first.
  EXPECT_EQ(result.reset, (std::vector<std::size_t>{kKeyApps, kKeyA, kMediaKey}));
  // Macro 2 moved up to 1 when macro 1 went, so key C is renumbered and not reset.
  EXPECT_EQ(result.moved, std::vector<std::size_t>{kKeyC});
  EXPECT_EQ(KeyEntryValue(config->image, kKeyA), OwnKeyEntry(kKeyA, names));
  EXPECT_EQ(KeyEntryValue(config->image, kMediaKey), kKeys[kMediaKey].factoryEntry);  // a Consumer entry again
  EXPECT_EQ(KeyEntryValue(config->image, kKeyApps), kKeys[kKeyApps].factoryEntry);
  for (const std::size_t key : {kKeyA, kMediaKey, kKeyApps}) {
    // The whole record is cleared, kind, count and payload, so that no old macro number is left to
    // be followed by a later change.
    EXPECT_EQ(config->table[key].kind(), 0) << key;
    EXPECT_EQ(config->table[key].count(), 0) << key;
    EXPECT_TRUE(std::ranges::all_of(config->table[key].payload(), [](std::uint8_t b) { return b == 0; })) << key;
    EXPECT_EQ(config->changed[key], 1) << key;
  }
  EXPECT_EQ(config->table[kKeyAppsTwin], appsTwin);  // it never named a macro
  EXPECT_EQ(SlotOf(config->image, kKeyC), 1);
  EXPECT_EQ(PlayedKey(kKeyC), test::Names().Code('C'));
  EXPECT_EQ(config->changed[kKeyC], 0);
}

// The moves know only the positions the library had, here 0 and 1. Slot 7 has no new position, and
// that must not be taken for a deleted macro, which would reset the key.
TEST_F(KeysFollow, EntriesThatNameNoMacroOfTheLibraryAreLeftAlone) {
  Add(u"b", 'B');
  Add(u"c", 'C');
  // A slot beyond the library's macros (read from the keyboard), and a macro choice begun
  // without a macro.
  const KeyEntry foreign{4, 1, 7, 0};
  std::ranges::copy(foreign, KeyEntryOf(config->image, kKeyB).begin());
  AssignmentRequest none;
  none.choice = AssignmentChoice::Macro;
  none.macroIndex = -1;
  ApplyAssignment(*config, *library, names, kKeyC, none, folder);
  const KeyActionRecord recordC = config->table[kKeyC];

  MacroMoves moves(library->MacroCount());
  NewMacro(*library, &moves);
  FollowMacroMoves(*config, *library, moves, names);
  EXPECT_EQ(KeyEntryValue(config->image, kKeyB), foreign);
  EXPECT_EQ(config->table[kKeyC], recordC);
}

// The sort ignores case and is stable: Alpha goes from 1 to 0, alpha from 3 to 1, charlie stays at
// 2 and delta goes from 0 to 3. Names, steps and keys must all make the same moves.
TEST_F(KeysFollow, SortingALibraryFromElsewhereKeepsEachNameWithItsStepsAndKeysWithTheirMacro) {
  Add(u"delta", 'D');
  Add(u"Alpha", 'A');
  Add(u"charlie", 'C');
  Add(u"alpha", 'B');  // equal without case: keeps its order after "Alpha"
  Give(kKeyA, 1);
  Give(kKeyC, 2);
  Give(kKeyB, 3);
  Give(kMediaKey, 0);

  MacroMoves moves(library->MacroCount());
  EXPECT_TRUE(SortMacros(*library, &moves));
  EXPECT_EQ(library->MacroNames(), (std::vector<std::u16string>{u"Alpha", u"alpha", u"charlie", u"delta"}));
  for (const auto& [i, vk] : KeyAndVk{{0, 'A'}, {1, 'B'}, {2, 'C'}, {3, 'D'}})
    EXPECT_EQ(library->Record(i).Steps().host[1], vk) << i;

  FollowMacroMoves(*config, *library, moves, names);
  EXPECT_EQ(RecordMacro(kKeyA), u"Alpha");
  EXPECT_EQ(RecordMacro(kKeyB), u"alpha");
  EXPECT_EQ(RecordMacro(kKeyC), u"charlie");
  EXPECT_EQ(RecordMacro(kMediaKey), u"delta");
  EXPECT_EQ(PlayedKey(kMediaKey), test::Names().Code('D'));

  // Sorting a sorted list reports no change and no moves, so the keys have nothing to follow.
  MacroMoves again(library->MacroCount());
  EXPECT_FALSE(SortMacros(*library, &again));
  EXPECT_FALSE(again.AnyMoved());
}

TEST_F(KeysFollow, AMacroBeyondTheThirtySecondHasNoSlotSoItsKeysGetTheirOwnCode) {
  for (int i = 0; i < 33; ++i) {  // a library from elsewhere: one macro more than the keyboard has slots
    // Two digits, m00 to m32, keep the names in sorted order, so the rename below moves macro 0
    // behind all the others.
    Add(u"m" + std::u16string(1, static_cast<char16_t>(u'0' + i / 10)) + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)),
        'A');
  }
  Give(kKeyA, 0);
  MacroMoves moves(library->MacroCount());
  RenameMacro(*library, 0, u"zzz", &moves);  // now the 33rd
  const KeysFollowResult result = FollowMacroMoves(*config, *library, moves, names);
  // The macro still exists, but at position 32, and the slots are 0 to 31. Its key is treated like
  // one whose macro was deleted.
  EXPECT_EQ(result.reset, std::vector<std::size_t>{kKeyA});
  EXPECT_EQ(KeyEntryValue(config->image, kKeyA), OwnKeyEntry(kKeyA, names));
}

// The commit writes the keys with their macros, and changes nothing in memory when nothing could
// be written.
class MacroCommit : public KeysFollow {
 protected:
  // Replaces the unused folder by a real one, named after the test so that tests do not share
  // files. What an earlier run left there is removed first.
  void SetUp() override {
    KeysFollow::SetUp();
    folder = fs::temp_directory_path() /
             ("velmora-macro-commit-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
};

TEST_F(MacroCommit, TheKeysFollowInKeymapBinAndTheSyncedCopyStaysAsTheKeyboardHoldsIt) {
  Add(u"宏指令_001", 'A');
  Add(u"宏指令_003", 'B');
  Give(kKeyB, 1);
  // Taken before the commit, so it stands for what the keyboard holds: key B on slot 1.
  config->TakeSyncedCopies();
  // The edit works on a copy of the library and collects its moves. The configuration learns of
  // them only through the commit.
  auto edit = std::make_unique<MacroLibraryEdit>(MacroLibraryEdit::Unchanged(*library));
  NewMacro(edit->library, &edit->moves);

  const MacroCommitResult result = CommitMacroLibrary(*edit, names, *config, folder);
  ASSERT_EQ(result.status, MacroCommitStatus::Done) << result.problem;
  EXPECT_EQ(SlotOf(config->image, kKeyB), 2);
  // The commit must not touch the synced copy. Its slot 1 against the image's slot 2 is the
  // difference that makes the next save send the key table.
  EXPECT_EQ(SlotOf(config->syncedImage, kKeyB), 1);
  auto stored = std::make_unique<Configuration>();
  ASSERT_EQ(LoadKeymap(folder, *stored, KeymapLoadMode::Normal), LoadResult::Loaded);
  EXPECT_EQ(SlotOf(stored->image, kKeyB), 2);
  EXPECT_EQ(stored->table[kKeyB].payload()[2], 2);
  EXPECT_EQ(stored->image.MacroSlot(2)[slot_layout::kSteps + 1], test::Names().Code('B'));
  EXPECT_TRUE(CompareRegions(config->image, config->syncedImage).keyTable);  // the next save sends it
}

TEST_F(MacroCommit, WhenNothingCanBeWrittenNothingInMemoryChanges) {
  Add(u"a", 'A');
  Add(u"b", 'B');
  Give(kKeyB, 1);
  auto edit = std::make_unique<MacroLibraryEdit>(MacroLibraryEdit::Unchanged(*library));
  // Deleting "a" would move key B from slot 1 to 0, so the checks below would show a commit that
  // changed the configuration before its files were written.
  DeleteMacro(edit->library, 0, &edit->moves);
  fs::create_directory(folder / kMacroFileName);  // MacroDefine.bin cannot be written
  const auto before = std::make_unique<Configuration>(*config);
  const auto keymapBefore = FileBytes(folder / kKeymapFileName);

  const MacroCommitResult result = CommitMacroLibrary(*edit, names, *config, folder);
  EXPECT_EQ(result.status, MacroCommitStatus::NothingWritten);
  EXPECT_FALSE(result.problem.empty());
  EXPECT_TRUE(config->image == before->image);
  EXPECT_TRUE(config->table == before->table);
  EXPECT_EQ(FileBytes(folder / kKeymapFileName), keymapBefore);
  // No mark may stay behind, or the next recovery would try to finish a commit that never took
  // place.
  EXPECT_FALSE(MacroCommitPending(folder));
}


// The files are put into the state between the two writes by hand: a full commit runs first, then
// the mark is written again and the old keymap.bin is put back. Recovery has to move key B from 1
// to 0 exactly once.
TEST_F(MacroCommit, ACommitCutShortBeforeKeymapBinIsFinishedWithTheKeysFollowingOnce) {
  Add(u"a", 'A');
  Add(u"b", 'B');
  ASSERT_TRUE(SaveMacroLibrary(folder, *library));
  Give(kKeyB, 1);  // writes keymap.bin
  // Kept from before the commit: here key B still plays slot 1.
  const auto oldKeymap = FileBytes(folder / kKeymapFileName);
  auto edit = std::make_unique<MacroLibraryEdit>(MacroLibraryEdit::Unchanged(*library));
  RenameMacro(edit->library, 0, u"c", &edit->moves);  // b goes first, so key B's macro moves to 0

  // A commit killed between its two files: MacroDefine.bin and the mark hold the commit, keymap.bin
  // does not yet.
  ASSERT_EQ(CommitMacroLibrary(*edit, names, *config, folder).status, MacroCommitStatus::Done);
  MacroCommitMark written;
  // The mark carries the moves, because the library on disk is already in its new order and no
  // longer shows where each macro came from: "a" goes from 0 to 1 and "b" from 1 to 0.
  written.newPositions = edit->moves.NewPositions();
  const auto libraryBytes = FileBytes(folder / kMacroFileName);
  const auto keymapBytes = FileBytes(folder / kKeymapFileName);
  // Both digests are taken from the files as the finished commit wrote them, so they must be
  // computed before the old keymap.bin is put back.
  written.libraryDigest = ContentDigest({AsBytes(libraryBytes)});
  written.keymapDigest = ContentDigest({AsBytes(keymapBytes)});
  const std::vector<std::uint8_t> mark = EncodeMacroCommitMark(written);
  {
    // The inner block closes the stream, so the whole mark is on disk before recovery reads it.
    std::ofstream out(folder / kMacroCommitMarkName, std::ios::binary);
    out.write(reinterpret_cast<const char*>(mark.data()), static_cast<std::streamsize>(mark.size()));
  }
  ASSERT_TRUE(MacroCommitPending(folder));
  fs::remove(folder / kKeymapFileName);
  {
    std::ofstream out(folder / kKeymapFileName, std::ios::binary);
    out.write(oldKeymap.data(), static_cast<std::streamsize>(oldKeymap.size()));
  }

  // Reads the stored file and not the configuration in memory, which the full commit above has
  // already changed. Byte 3 of the slot is the device code of its first step.
  const auto entryOfB = [&] {
    auto stored = std::make_unique<Configuration>();
    EXPECT_EQ(LoadKeymap(folder, *stored, KeymapLoadMode::Normal), LoadResult::Loaded);
    return std::pair{SlotOf(stored->image, kKeyB), stored->image.MacroSlot(SlotOf(stored->image, kKeyB))[3]};
  };
  ASSERT_EQ(RecoverMacroCommit(folder), MacroCommitRecovery::Finished);
  EXPECT_FALSE(MacroCommitPending(folder));
  EXPECT_EQ(entryOfB(), (std::pair<std::uint8_t, std::uint8_t>{0, test::Names().Code('B')}));

  // A mark left behind after both files were written changes nothing more.
  {
    std::ofstream out(folder / kMacroCommitMarkName, std::ios::binary);
    out.write(reinterpret_cast<const char*>(mark.data()), static_cast<std::streamsize>(mark.size()));
  }
  // Following the moves a second time would take key B from 0 back to 1, the place of "c".
  // Recovery must see that keymap.bin already has them, and only remove the mark.
  ASSERT_EQ(RecoverMacroCommit(folder), MacroCommitRecovery::Finished);
  EXPECT_FALSE(MacroCommitPending(folder));
  EXPECT_EQ(entryOfB(), (std::pair<std::uint8_t, std::uint8_t>{0, test::Names().Code('B')}));
}

}  // namespace
}  // namespace velmora

// The macro library: records in use, record fields, default names, and the record moves of the
// macro manager's New, Delete and rename.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/macro/macro_library.h"
#include "core/macro/macro_list.h"
#include "core/model/utf16.h"
#include "macro_test_support.h"

namespace velmora {
namespace {

using test::Dn;
using test::Macro;
using test::Up;

// Takes UTF-8 so that a name can also be built from std::string pieces, as the loops over numbered
// names do with std::to_string.
std::u16string U(const char* utf8) { return Utf8ToUtf16(utf8); }

// A library whose macros are the given names, in this order; macro i loops i + 2 times and
// holds a press of key 'A' + i.
MacroLibrary LibraryOf(const std::vector<std::u16string>& names) {
  MacroLibrary library;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The reference writes through to the library's own bytes, so the setters below change
    // `library` although `r` is a local value.
    MacroRecordRef r = library.Record(i);
    r.SetName(names[i]);
    r.SetLoopCount(static_cast<std::uint16_t>(i + 2));
    // Odd records get the flag, even ones do not, so a moved record can be told apart by its flags
    // too.
    r.SetRecordDelays(i % 2 == 1);
    r.StoreSteps(Macro({Dn(static_cast<std::uint8_t>('A' + i)), Up(static_cast<std::uint8_t>('A' + i))}));
  }
  return library;
}

std::vector<std::string> NamesOf(const MacroLibrary& library) {
  std::vector<std::string> out;
  for (const auto& n : library.MacroNames()) out.push_back(Utf16ToUtf8(n));
  return out;
}

// Tells which record of LibraryOf ended up at position i: byte 0 of the first host step is its
// press marker and byte 1 the key, so 'B' means the record built at index 1. This relies on the
// first step carrying no delay.
std::uint8_t KeyOf(const MacroLibrary& library, std::size_t i) { return library.Record(i).HostSteps()[1]; }

TEST(MacroLibrary, TheMacrosInUseEndAtTheFirstEmptyName) {
  MacroLibrary library = LibraryOf({u"a", u"b", u"c"});
  EXPECT_EQ(library.MacroCount(), 3u);
  // Clears only the first record; "b" and "c" are still stored behind it, yet the count drops to 0
  // and not to 2.
  library.Record(0).Clear();
  EXPECT_EQ(library.MacroCount(), 0u);  // whatever the later records hold
  EXPECT_TRUE(library.MacroNames().empty());
}

TEST(MacroLibrary, RecordFieldsReadAndWriteTheirOwnBytesOnly) {
  MacroLibrary library;
  std::mt19937 rng(7);
  // Arbitrary contents from a fixed seed: each run sees the same bytes, and they need not form
  // valid names or steps.
  for (auto& b : library.bytes) b = static_cast<std::uint8_t>(rng());
  const MacroLibrary original = library;
  for (std::size_t i = 0; i < library_layout::kRecordCount; ++i) {
    MacroRecordRef r = library.Record(i);
    // Writing back the value just read must change nothing, so a setter that spilled into a
    // neighbouring field, or a step copy that tidied the bytes, would break the comparison with
    // `original`.
    r.SetLoopCount(r.LoopCount());
    r.StoreSteps(r.Steps());
  }
  EXPECT_EQ(library, original);  // the unused last byte and the names included

  MacroLibrary fresh;
  // Record 1 and not 0, so that the byte checks below also cover the offset of a whole record.
  MacroRecordRef r = fresh.Record(1);
  r.SetName(U("宏指令_001"));
  r.SetLoopCount(300);
  r.SetRecordDelays(true);
  EXPECT_EQ(r.Name(), U("宏指令_001"));
  EXPECT_EQ(r.LoopCount(), 300);
  EXPECT_EQ(r.Flags(), 1);
  // 300 is 0x012C, so 0x2C comes first and 0x01 in the next byte.
  EXPECT_EQ(fresh.bytes[library_layout::kRecordSize + macro_record_layout::kLoopCount], 0x2C);  // little-endian
  EXPECT_EQ(fresh.bytes[library_layout::kRecordSize + macro_record_layout::kLoopCount + 1], 0x01);
}

TEST(MacroLibrary, NamesAreCutTo254CodeUnits) {
  MacroLibrary library;
  library.Record(0).SetName(std::u16string(300, u'x'));
  EXPECT_EQ(library.Record(0).Name().size(), 254u);
}

TEST(DefaultMacroName, TheSmallestFreeNumberWithThreeDigits) {
  EXPECT_EQ(DefaultMacroName(MacroLibrary{}), U("宏指令_001"));
  EXPECT_EQ(DefaultMacroName(LibraryOf({U("宏指令_001"), U("宏指令_003")})), U("宏指令_002"));
  std::vector<std::u16string> nine;
  for (int n = 1; n <= 9; ++n) nine.push_back(U(("宏指令_00" + std::to_string(n)).c_str()));
  // With 001 to 009 taken the next number is 10, padded to three digits as 010.
  EXPECT_EQ(DefaultMacroName(LibraryOf(nine)), U("宏指令_010"));
}

TEST(DefaultMacroName, AnotherPrefixKeepsTheNumberingAndSkipsOnlyItsOwnNames) {
  std::vector<std::u16string> nine;
  for (int n = 1; n <= 9; ++n) nine.push_back(U(("Macro_00" + std::to_string(n)).c_str()));
  const struct {
    const char* what;
    std::vector<std::u16string> names;
    std::u16string_view prefix;
    const char* expected;
  } cases[] = {
      {"empty", {}, u"Macro_", "Macro_001"},
      {"a gap", {u"Macro_001", u"Macro_003"}, u"Macro_", "Macro_002"},
      {"ten", nine, u"Macro_", "Macro_010"},
      // Names of both languages side by side: each prefix counts only the names it made.
      {"mixed, English", {U("宏指令_001"), U("宏指令_002"), u"Macro_001"}, u"Macro_", "Macro_002"},
      {"mixed, Chinese", {U("宏指令_001"), u"Macro_001", u"Macro_002"}, kDefaultMacroNamePrefix, "宏指令_002"},
      // Names compare exactly, as the stored names do.
      {"case", {u"macro_001"}, u"Macro_", "Macro_001"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf16ToUtf8(DefaultMacroName(LibraryOf(c.names), c.prefix)), c.expected) << c.what;
  }
}

TEST(NewMacro, ANameOfAnotherPrefixSortsAmongTheStoredNames) {
  MacroLibrary library = LibraryOf({u"Alpha", U("宏指令_001")});
  // The three calls build on each other, so their order matters. Macro_001 lands between Alpha and
  // 宏指令_001 at 1; 宏指令_002 then goes last at 3; Macro_002 follows Macro_001 at 2 and pushes both
  // Chinese names up by one.
  ASSERT_EQ(NewMacro(library, nullptr, u"Macro_"), 1u);
  ASSERT_EQ(NewMacro(library), 3u);
  ASSERT_EQ(NewMacro(library, nullptr, u"Macro_"), 2u);
  EXPECT_EQ(NamesOf(library), (std::vector<std::string>{"Alpha", "Macro_001", "Macro_002", "宏指令_001", "宏指令_002"}));
  EXPECT_EQ(KeyOf(library, 0), 'A');
  EXPECT_EQ(KeyOf(library, 3), 'B');  // 宏指令_001 kept its steps
}

TEST(LoopSetting, ZeroAndOneMeanNoLooping) {
  EXPECT_FALSE(LoopSettingOf(0).loop);
  EXPECT_EQ(LoopSettingOf(0).count, 1);
  EXPECT_FALSE(LoopSettingOf(1).loop);
  EXPECT_TRUE(LoopSettingOf(300).loop);
  EXPECT_EQ(LoopSettingOf(300).count, 300);
  // With looping off the count of 7 is not kept: 1 is stored, which reads back as no looping.
  EXPECT_EQ(StoredLoopCount({false, 7}), 1);
  EXPECT_EQ(StoredLoopCount({true, 7}), 7);
}

TEST(NewMacro, GoesToItsSortedPlaceAndTheLaterRecordsMoveUp) {
  MacroLibrary library = LibraryOf({U("宏指令_001"), U("宏指令_003"), U("zeta")});
  const auto at = NewMacro(library);
  ASSERT_EQ(at, 1u);
  EXPECT_EQ(NamesOf(library), (std::vector<std::string>{"宏指令_001", "宏指令_002", "宏指令_003", "zeta"}));
  // The new record starts blank; a loop count of 3 here would mean that the old record 1 had been
  // moved up without being reset.
  EXPECT_EQ(library.Record(1).LoopCount(), 0);
  EXPECT_EQ(StreamEnd(library.Record(1).Steps()), 0u);
  EXPECT_EQ(KeyOf(library, 2), 'B');  // 宏指令_003 kept its steps
  EXPECT_EQ(library.Record(2).LoopCount(), 3);
  EXPECT_EQ(KeyOf(library, 3), 'C');
}

TEST(NewMacro, NothingAtThirtyTwoMacros) {
  MacroLibrary library;
  for (int i = 0; i < 32; ++i) ASSERT_TRUE(NewMacro(library).has_value());
  EXPECT_EQ(library.MacroCount(), 32u);
  // A copy of all the bytes, to show that the refused call leaves the full library as it was.
  const MacroLibrary full = library;
  EXPECT_FALSE(NewMacro(library).has_value());
  EXPECT_EQ(library, full);
}

TEST(DeleteMacro, LaterMacrosMoveDownAndTheSelectionStaysOrMovesToTheNewLast) {
  struct Case {
    std::size_t count, position;
    std::optional<std::size_t> select;
  } cases[] = {{3, 0, 0}, {3, 1, 1}, {3, 2, 1}, {1, 0, std::nullopt}};
  for (const Case& c : cases) {
    std::vector<std::u16string> names;
    for (std::size_t i = 0; i < c.count; ++i) names.push_back(std::u16string(1, static_cast<char16_t>(u'a' + i)));
    MacroLibrary library = LibraryOf(names);
    const auto r = DeleteMacro(library, c.position);
    EXPECT_TRUE(r.deleted);
    EXPECT_EQ(r.select, c.select) << c.count << "/" << c.position;
    EXPECT_EQ(library.MacroCount(), c.count - 1);
    // After deleting 0 of 3, positions 0 and 1 hold the keys 'B' and 'C'.
    for (std::size_t i = c.position; i + 1 < c.count; ++i) EXPECT_EQ(KeyOf(library, i), 'A' + i + 1);
    // The record vacated at the end is zeroed whole, not just its name, so no copy of the last
    // macro stays behind.
    EXPECT_TRUE(std::ranges::all_of(library.Record(c.count - 1).Bytes(), [](auto b) { return b == 0; }));
  }
  MacroLibrary library = LibraryOf({u"a"});
  // Position 1 is just past the only macro, so nothing is deleted.
  EXPECT_FALSE(DeleteMacro(library, 1).deleted);
  EXPECT_EQ(library.MacroCount(), 1u);
}

TEST(RenameMacro, TheRecordMovesToItsSortedPlaceWithItsStepsLoopCountAndFlags) {
  MacroLibrary library = LibraryOf({U("宏指令_001"), U("宏指令_002"), U("宏指令_003")});
  const auto r = RenameMacro(library, 2, U("宏指令_000"));
  EXPECT_TRUE(r.renamed);
  EXPECT_EQ(r.position, 0u);
  EXPECT_EQ(NamesOf(library), (std::vector<std::string>{"宏指令_000", "宏指令_001", "宏指令_002"}));
  EXPECT_EQ(KeyOf(library, 0), 'C');
  // The record was built at index 2, hence the loop count 2 + 2 = 4 and the flag unset.
  EXPECT_EQ(library.Record(0).LoopCount(), 4);
  EXPECT_EQ(library.Record(0).Flags(), 0);
  EXPECT_EQ(KeyOf(library, 1), 'A');

  const auto back = RenameMacro(library, 0, U("宏指令_009"));
  // The position is counted with the record already taken out of its old place: last of three is
  // 2.
  EXPECT_EQ(back.position, 2u);
  EXPECT_EQ(KeyOf(library, 2), 'C');
}

TEST(RenameMacro, NamesAreNeverEmptyNorLongerThan254AndMayRepeat) {
  MacroLibrary library = LibraryOf({u"a", u"b"});
  // An empty name would end the list at this record, so the rename is refused and the result
  // carries the name still stored.
  const auto empty = RenameMacro(library, 1, u"");
  EXPECT_FALSE(empty.renamed);
  EXPECT_EQ(empty.name, u"b");
  EXPECT_EQ(library.MacroCount(), 2u);

  const auto longName = RenameMacro(library, 0, std::u16string(400, u'c'));
  EXPECT_TRUE(longName.renamed);
  EXPECT_EQ(longName.name.size(), 254u);
  // The new name sorts after "b", so the record has left position 0 and must be looked up through
  // the returned position.
  EXPECT_EQ(library.Record(longName.position).Name().size(), 254u);

  EXPECT_TRUE(RenameMacro(library, longName.position, u"b").renamed);  // two macros may share a name
  EXPECT_EQ(NamesOf(library), (std::vector<std::string>{"b", "b"}));
}

TEST(MacroNameOrder, LettersCompareWithoutCase) {
  // By code unit 'B' (0x42) would come before 'a' (0x61); ignoring case puts apple first.
  EXPECT_TRUE(MacroNameLess(u"apple", u"Banana"));
  EXPECT_TRUE(MacroNameLess(u"Apple", u"apple"));  // equal without case: by code unit
  // Equal without case, so the code units decide: 'b' (0x62) is not below 'B' (0x42).
  EXPECT_FALSE(MacroNameLess(u"b", u"B"));
  EXPECT_TRUE(MacroNameLess(U("宏指令_001"), U("宏指令_002")));
}

}  // namespace
}  // namespace velmora

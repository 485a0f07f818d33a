// The fixed tables and the small model rules, checked against the worked examples of the
// keyboard's documentation.
#include <gtest/gtest.h>

#include <set>

#include "core/keymap/function_catalogue.h"
#include "core/keymap/key_name_table.h"
#include "core/model/configuration.h"
#include "core/model/key_tables.h"

namespace velmora {
namespace {

// Offsets count bytes into a table of four-byte entries, so each must divide by 4. The highest
// allowed, 500, is entry 500 / 4 = 125.
TEST(KeyTables, EveryKeyHasItsOwnEntryButTheTwoAppsPositions) {
  std::set<std::uint16_t> offsets;
  for (std::size_t k = 0; k < kKeyCount; ++k) {
    EXPECT_EQ(kKeys[k].entryOffset % 4, 0u) << k;
    EXPECT_LE(kKeys[k].entryOffset, 500u) << k;
    offsets.insert(kKeys[k].entryOffset);
  }
  // The set drops repeated offsets. A second pair of keys sharing an entry would lower this count,
  // as keys 100 and 101 already do.
  EXPECT_EQ(offsets.size(), 107u);
  EXPECT_EQ(kKeys[100].entryOffset, 264);
  EXPECT_EQ(kKeys[101].entryOffset, 264);
  EXPECT_EQ(kKeys[100].defaultVk, 93);
  EXPECT_EQ(kKeys[101].defaultVk, 93);
}

// Indices here are entry numbers, that is byte offsets divided by 4, and not the key indices used
// with kKeys.
TEST(KeyTables, FactoryTableHoldsTheUnmappedEntries) {
  const auto& t = FactoryKeyTable();
  EXPECT_EQ(t[11], (KeyEntry{0, 0, 0x32, 0}));
  EXPECT_EQ(t[18], (KeyEntry{0, 0, 0x91, 0}));
  EXPECT_EQ(t[48], (KeyEntry{0, 0, 0x90, 0}));
  EXPECT_EQ(t[60], (KeyEntry{2, 0, 0, 0}));
  EXPECT_EQ(t[79], (KeyEntry{0, 0, 0x28, 0}));
  for (std::size_t e : {24, 36, 42, 67, 72, 74, 85, 86, 92, 97, 98, 108, 121, 123}) {
    EXPECT_EQ(t[e], (KeyEntry{0, 0, 0, 0})) << e;
  }
  // Offsets taken from kKeys are divided by 4 to reach the entry: 264 / 4 = 66 is the one shared
  // by keys 100 and 101, and 20 / 4 = 5 is Esc.
  EXPECT_EQ(t[264 / 4], (KeyEntry{0, 0, 0x65, 0}));
  EXPECT_EQ(t[20 / 4], (KeyEntry{0, 0, 0x29, 0}));  // Esc
}

TEST(KeyTables, MediaKeysAreConsumerEntriesWhoseLowBytesAreTheirDeviceCodes) {
  const KeyNameTable names = BuildKeyNameTable();
  struct Case {
    std::size_t key;
    std::uint16_t usage;
  };
  // The usage is stored low byte first in e[2] and e[3]. For key 17, 0x0183 gives e[2] = 0x83 and
  // e[3] = 0x01, and the name table's one-byte code can match only the 0x83.
  for (const Case c : {Case{16, 0x00EA}, Case{17, 0x0183}, Case{18, 0x00CD}, Case{19, 0x00E9}}) {
    const KeyEntry& e = kKeys[c.key].factoryEntry;
    EXPECT_EQ(e[0], static_cast<std::uint8_t>(EntryKind::Consumer)) << c.key;
    EXPECT_EQ(e[3] * 256 + e[2], c.usage) << c.key;
    EXPECT_EQ(names.Code(kKeys[c.key].defaultVk), c.usage & 0xFF) << c.key;
  }
}

// The mask has one byte per matrix column and one bit per row, with six rows to a column. Entry 6
// is therefore 1 * 6 + 0, which is byte 1, bit 0.
TEST(KeyTables, EnableBitFollowsTheMatrixPosition) {
  // Left Windows key: entry 6 = column 1, row 0 -> bit 0 of mask byte 1.
  EXPECT_EQ(EnableBitOf(96).byte, 1u);
  EXPECT_EQ(EnableBitOf(96).bit, 0u);
  DeviceImage image;
  // Starting from all ones shows that just the one bit moves: 0xFF without bit 0 is 0xFE, and key
  // 95 stays enabled.
  std::ranges::fill(image.KeyEnableMask(), 0xFF);
  SetKeyEnabled(image, 96, false);
  EXPECT_EQ(image.KeyEnableMask()[1], 0xFE);
  EXPECT_FALSE(IsKeyEnabled(image, 96));
  EXPECT_TRUE(IsKeyEnabled(image, 95));
  SetKeyEnabled(image, 96, true);
  EXPECT_EQ(image.KeyEnableMask()[1], 0xFF);
}

TEST(KeyTables, LabelsResolveCaseInsensitively) {
  EXPECT_EQ(KeyIndexOfLabel("Esc"), 0u);
  EXPECT_EQ(KeyIndexOfLabel("lctrl"), 95u);
  EXPECT_EQ(KeyIndexOfLabel("backslash"), 54u);
  // An unknown label gives kKeyCount, one past the last valid index, so a caller has to compare
  // before indexing kKeys with the result.
  EXPECT_EQ(KeyIndexOfLabel("NoSuchKey"), kKeyCount);
}

TEST(KeyNameTable, RulesAndFixedRecords) {
  const KeyNameTable t = BuildKeyNameTable();
  struct Case {
    int vk;
    std::uint8_t code;
    std::u16string name;
  };
  // The trailing spaces belong to the stored names. Main block and number pad keys can share a
  // name but keep separate codes, as Enter does with 0x28 for 13 and 0x58 for 108.
  const Case cases[] = {
      {'A', 0x04, u"A "},       {'Z', 0x1D, u"Z "},      {'0', 0x27, u"0"},
      {'1', 0x1E, u"1 "},       {'9', 0x26, u"9 "},      {112, 0x3A, u"F1 "},
      {123, 0x45, u"F12 "},     {13, 0x28, u"Enter "},   {108, 0x58, u"Enter "},
      {189, 0x2D, u"- "},       {109, 0x56, u"- "},      {190, 0x37, u". "},
      {110, 0x63, u". "},       {191, 0x38, u"/ "},      {111, 0x54, u"/ "},
      {220, 0x32, u"\\ "},      {192, 0x35, u"` "},      {179, 0xCD, u"Play/Pause"},
      {243, 0xF3, u""},         {244, 0xF4, u""},        {240, 0xF0, u"MsLB"},
      {0, 0, u""},              {255, 0, u""},           {91, 0xE3, u"LWin "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(t[static_cast<std::uint8_t>(c.vk)].vk, c.vk);
    EXPECT_EQ(t.Code(static_cast<std::uint8_t>(c.vk)), c.code) << c.vk;
    EXPECT_EQ(t.Name(static_cast<std::uint8_t>(c.vk)), c.name) << c.vk;
  }
}

// The lookup ignores case and the stored trailing space, so "enter" finds "Enter ". That name
// belongs to 13 and 108, and "-" to 109 and 189; the smaller virtual key is returned each time.
TEST(KeyNameTable, FindByNameTakesTheLowerCodeOfASharedName) {
  const KeyNameTable t = BuildKeyNameTable();
  EXPECT_EQ(t.FindByName("enter"), 13);
  EXPECT_EQ(t.FindByName("-"), 109);
  EXPECT_EQ(t.FindByName("LCTRL"), 162);
  EXPECT_EQ(t.FindByName("a"), 'A');
  // Several records, such as 0 and 255, have an empty name. An empty query must still find nothing
  // instead of the first of them.
  EXPECT_FALSE(t.FindByName(""));
  EXPECT_FALSE(t.FindByName("nothing"));
}

TEST(FunctionCatalogue, LookupsByNameAndByEntry) {
  ASSERT_EQ(FunctionCatalogue.size(), 23u);
  const auto* copy = FindFunctionByName(u"复制");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->entry, (KeyEntry{0, 0xE0, 0x06, 0}));
  // A failed lookup by name returns a null pointer, so callers must test it before they read the
  // entry.
  EXPECT_EQ(FindFunctionByName(u""), nullptr);
  EXPECT_EQ(FindFunctionByName(u"多媒体"), nullptr);
  EXPECT_EQ(FindFunctionByName(u"Windows"), nullptr);
  // All four bytes take part in the match: the two entries differ only in the last one. A miss
  // gives an empty name here, not a null pointer.
  EXPECT_EQ(FindFunctionNameByEntry({3, 0, 0x23, 0x02}), u"浏览器-主页");
  EXPECT_EQ(FindFunctionNameByEntry({3, 0, 0x23, 0x00}), u"");
  EXPECT_EQ(FunctionCatalogue.front().name, u"搜索");
  EXPECT_EQ(FunctionCatalogue.back().name, u"关闭窗口");
}

// Only the low six bits of mask byte 1 survive the fixup, one per row. Bit 0 is the left Windows
// key: lock on turns 0xFF into 0x3E, lock off turns 0x3E into 0x3F.
TEST(DeviceImage, WinLockFixupAndDerivation) {
  DeviceImage image;
  image.KeyEnableMask()[1] = 0xFF;
  image.WinLock() = 1;
  ApplyWinLockFixup(image);
  EXPECT_EQ(image.KeyEnableMask()[1], 0x3E);
  image.WinLock() = 0;
  ApplyWinLockFixup(image);
  EXPECT_EQ(image.KeyEnableMask()[1], 0x3F);

  // The opposite direction: a cleared bit 0 in the mask reads back as lock on, a set one as lock
  // off.
  image.KeyEnableMask()[1] = 0x3E;
  DeriveWinLockFromMask(image);
  EXPECT_EQ(image.WinLock(), 1);
  image.KeyEnableMask()[1] = 0x3F;
  DeriveWinLockFromMask(image);
  EXPECT_EQ(image.WinLock(), 0);
}

TEST(DeviceImage, CompareRegionsFlagsEachRegionOnItsOwn) {
  DeviceImage synced;
  for (std::size_t i = 0; i < synced.bytes.size(); ++i) synced.bytes[i] = static_cast<std::uint8_t>(i * 7);
  EXPECT_FALSE(CompareRegions(synced, synced).Any());

  struct Case {
    std::size_t offset;
    bool ChangeSet::*flag;
  };
  // Several offsets sit on a region's edge: 792 + 511 is the last byte of the 512-byte key table,
  // 7456 + 20 the last of the 21 mask bytes, and lighting runs from 7450 to 7454 between response
  // time and game mode.
  const Case cases[] = {
      {7455, &ChangeSet::gameMode},      {11, &ChangeSet::reportRate},
      {7449, &ChangeSet::responseTime},  {792 + 511, &ChangeSet::keyTable},
      {7456 + 20, &ChangeSet::keyEnableMask}, {7450, &ChangeSet::lighting},
      {7454, &ChangeSet::lighting},
  };
  for (const auto& c : cases) {
    DeviceImage live = synced;
    // XOR with a nonzero value changes the byte whatever the pattern put there, so each case is
    // sure to differ.
    live.bytes[c.offset] ^= 0x5A;
    const ChangeSet set = CompareRegions(live, synced);
    EXPECT_TRUE(set.*c.flag) << c.offset;
    EXPECT_TRUE(set.Any());
  }
  // Reserved bytes and WinLock itself are never a reason to send anything.
  for (std::size_t offset : {0u, 10u, 12u, 791u, 7448u, 7477u, 7478u, 7479u}) {
    // 791 lies just before the key table, 7477 just after the mask, and 7479 ends the image. A
    // lock change still reaches the comparison through mask byte 1, once ApplyWinLockFixup has
    // run.
    DeviceImage live = synced;
    live.bytes[offset] ^= 0xFF;
    EXPECT_FALSE(CompareRegions(live, synced).Any()) << offset;
  }
  DeviceImage live = synced;
  // The first byte of one slot and the last of another are touched to test both ends. The slots
  // start after the key table at 1304, and 32 * 192 bytes bring them to 7448.
  live.MacroSlot(3)[0] ^= 1;
  live.MacroSlot(17)[191] ^= 1;
  const ChangeSet set = CompareRegions(live, synced);
  for (std::size_t n = 0; n < 32; ++n) EXPECT_EQ(set.macroSlots[n], n == 3 || n == 17) << n;
}

class ChangedFlags : public ::testing::Test {
 protected:
  // Builds the factory state piece by piece: factory entries in the image, every enable bit set,
  // and each record's own key filled in. A test then changes single keys against that base.
  void SetUp() override {
    for (std::size_t k = 0; k < kKeyCount; ++k) {
      auto e = KeyEntryOf(config.image, k);
      std::ranges::copy(kKeys[k].factoryEntry, e.begin());
    }
    std::ranges::fill(config.image.KeyEnableMask(), 0xFF);
    RefreshKeyIdentities(config.table);
  }
  Configuration config;
};

// The baseline for the next test: if the fixture's state already marked keys, the flags set there
// would prove nothing.
TEST_F(ChangedFlags, FactoryStateMarksNothing) {
  RecomputeChangedFlags(config);
  for (std::size_t k = 0; k < kKeyCount; ++k) EXPECT_EQ(config.changed[k], 0) << k;
}

TEST_F(ChangedFlags, EachRuleMarksTheKey) {
  const KeyNameTable names = BuildKeyNameTable();
  // The backslash key's own code in the name table differs from its factory code.
  KeyEntryOf(config.image, 54)[2] = names.Code(220);
  // Only b1 differs: not a change of the main code.
  KeyEntryOf(config.image, 0)[1] = 0xE0;
  // A record of kind 0 and count 1 holding its own key is unchanged; another key is a change.
  config.table[1].count() = 1;
  config.table[1].payload()[0] = config.table[1].vk();
  config.table[2].count() = 1;
  config.table[2].payload()[0] = 'A';
  // The kind alone marks this key; the record's count stays 0.
  config.table[3].kind() = static_cast<std::uint8_t>(ActionKind::Incomplete);
  SetKeyEnabled(config.image, 5, false);
  // Key 101 changed: key 100 shares its entry but is never marked.
  KeyEntryOf(config.image, 101)[2] = 0x04;
  RecomputeChangedFlags(config);
  EXPECT_EQ(config.changed[54], 1);
  EXPECT_EQ(config.changed[0], 0);
  EXPECT_EQ(config.changed[1], 0);
  EXPECT_EQ(config.changed[2], 1);
  EXPECT_EQ(config.changed[3], 1);
  EXPECT_EQ(config.changed[5], 1);
  EXPECT_EQ(config.changed[101], 1);
  EXPECT_EQ(config.changed[100], 0);
}

TEST_F(ChangedFlags, ResetKeyAssignmentsKeepsOnlyIdentities) {
  config.changed.fill(1);
  std::ranges::fill(config.image.KeyEnableMask(), 0);
  // Garbage also overwrites the key identities, so the comparison below passes only if the reset
  // rebuilds whole records.
  for (auto& rec : config.table) rec.bytes.fill(0x77);
  ResetKeyAssignments(config);
  for (auto b : config.changed) EXPECT_EQ(b, 0);
  for (auto b : config.image.KeyEnableMask()) EXPECT_EQ(b, 0xFF);
  // Records from kKeyCount upwards belong to no key and must come back as default records, without
  // an identity.
  for (std::size_t r = 0; r < kKeyActionRecords; ++r) {
    KeyActionRecord expected;
    if (r < kKeyCount) expected.vk() = kKeys[r].defaultVk;
    EXPECT_EQ(config.table[r], expected) << r;
  }
}

}  // namespace
}  // namespace velmora

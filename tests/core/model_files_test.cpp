// keymap.bin, MacroDefine.bin and VER.bin: byte-exact round trips, creation when missing, and
// damaged files read as far as they hold without ever reading or writing out of bounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "core/model/data_files.h"
#include "core/model/key_tables.h"
#include "core/model/utf16.h"
#include "test_files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line-end bytes as they are. A file that cannot be opened reads as an empty
// vector.
std::vector<std::uint8_t> ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncation matters where a test writes a shorter file over a longer one: no old tail may remain.
void WriteBytes(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The generator's sequence is fixed by the C++ standard, so a seed gives the same bytes on every
// run and a failure can be repeated.
std::vector<std::uint8_t> Pattern(std::size_t n, unsigned seed) {
  std::vector<std::uint8_t> v(n);
  std::mt19937 rng(seed);
  for (auto& b : v) b = static_cast<std::uint8_t>(rng());
  return v;
}

// Gives each test a folder of its own, named after the seed and the test. It is removed before use
// as well as afterwards, because an interrupted run may have left files that would spoil the tests
// for missing ones.
class DataFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("velmora-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
};

TEST_F(DataFiles, KeymapRoundTripKeepsEveryByteButTheKeyIdentities) {
  const auto original = Pattern(kKeymapFileSize, 1);
  WriteBytes(folder / "keymap.bin", original);

  Configuration config;
  ASSERT_EQ(LoadKeymap(folder, config, KeymapLoadMode::Normal), LoadResult::Loaded);
  ASSERT_TRUE(SaveKeymap(folder, config.image, config.table));

  auto expected = original;
  // Loading replaces the first byte of each of the first kKeyCount records with that key's default
  // number, and saving writes it back. Only those bytes may differ from the random original;
  // records past kKeyCount keep theirs.
  for (std::size_t k = 0; k < kKeyCount; ++k) expected[image_layout::kSize + k * record_layout::kSize] = kKeys[k].defaultVk;
  EXPECT_EQ(ReadAll(folder / "keymap.bin"), expected);
  // A successful save must leave no temporary file of its own behind.
  for (const auto& entry : fs::directory_iterator(folder)) {
    EXPECT_FALSE(IsLeftoverTempName(entry.path().filename().string())) << entry.path();
  }
}

TEST_F(DataFiles, TableOnlyLoadLeavesTheImageAlone) {
  WriteBytes(folder / "keymap.bin", Pattern(kKeymapFileSize, 2));
  Configuration config;
  config.image.bytes.fill(0xAB);
  ASSERT_EQ(LoadKeymap(folder, config, KeymapLoadMode::TableOnly), LoadResult::Loaded);
  for (auto b : config.image.bytes) ASSERT_EQ(b, 0xAB);
  // The key number comes from the key table, not from the file's random byte. Record 200 being
  // non-blank shows that the records themselves were read.
  EXPECT_EQ(config.table[0].vk(), 27);
  EXPECT_NE(config.table[200], KeyActionRecord{});
}

// Creation writes the image from memory but zeroes the table, both in the file and in memory, so
// the kind set here is lost.
TEST_F(DataFiles, MissingKeymapIsCreatedFromTheImageWithAClearedTable) {
  Configuration config;
  config.image.bytes[11] = 3;
  config.table[5].kind() = 7;
  ASSERT_EQ(LoadKeymap(folder, config, KeymapLoadMode::Normal), LoadResult::Created);
  const auto bytes = ReadAll(folder / "keymap.bin");
  // The size is spelled out rather than taken from kKeymapFileSize, so a changed layout constant
  // fails here instead of changing the file format unnoticed.
  ASSERT_EQ(bytes.size(), 204340u);
  EXPECT_EQ(bytes[11], 3);
  for (std::size_t i = image_layout::kSize; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0) << i;
  EXPECT_EQ(config.table[5], KeyActionRecord{});
}

TEST_F(DataFiles, UncreatableKeymapLeavesMemoryUnchanged) {
  Configuration config;
  config.table[5].kind() = 7;
  EXPECT_EQ(LoadKeymap(folder / "no-such-folder", config, KeymapLoadMode::Normal), LoadResult::NotCreated);
  // The table is cleared only once the file could be created; after a failure the caller still has
  // its old records.
  EXPECT_EQ(config.table[5].kind(), 7);
  EXPECT_FALSE(SaveKeymap(folder / "no-such-folder", config.image, config.table));
}

TEST_F(DataFiles, DamagedKeymapFillsOnlyWhatItHolds) {
  struct Case {
    const char* what;
    std::size_t size;
  };
  // The sizes cut the file inside the image, at its end and inside the table. The "one record"
  // case holds 777 table bytes: record 0 whole and the first 5 bytes of record 1. The oversized
  // case has 4096 extra bytes that must be ignored.
  const Case cases[] = {
      {"empty", 0},          {"half an image", 3000},   {"image only", image_layout::kSize},
      {"one record", image_layout::kSize + 772 + 5},    {"oversized", kKeymapFileSize + 4096},
  };
  for (const auto& c : cases) {
    const auto bytes = Pattern(c.size, 3);
    WriteBytes(folder / "keymap.bin", bytes);
    Configuration config;
    // 0xEE marks what the file did not supply: each byte past the file's end must still hold it
    // after loading.
    config.image.bytes.fill(0xEE);
    for (auto& r : config.table) r.bytes.fill(0xEE);
    ASSERT_EQ(LoadKeymap(folder, config, KeymapLoadMode::Normal), LoadResult::Loaded) << c.what;
    for (std::size_t i = 0; i < image_layout::kSize; ++i) {
      ASSERT_EQ(config.image.bytes[i], i < c.size ? bytes[i] : 0xEE) << c.what << " byte " << i;
    }
    const auto* table = reinterpret_cast<const std::uint8_t*>(config.table.data());
    for (std::size_t i = 0; i < sizeof(KeyActionTable); ++i) {
      // The loader sets these bytes itself even when the file is empty, so they match neither the
      // file nor the 0xEE fill.
      if (i % record_layout::kSize == 0 && i / record_layout::kSize < kKeyCount) continue;  // vk refreshed
      const std::size_t at = image_layout::kSize + i;
      ASSERT_EQ(table[i], at < c.size ? bytes[at] : 0xEE) << c.what << " table byte " << i;
    }
  }
}

TEST_F(DataFiles, SaveNeitherUsesNorTouchesFilesPlantedBesideTheTarget) {
  const auto original = Pattern(kKeymapFileSize, 4);
  WriteBytes(folder / "keymap.bin", original);
  // What squats on a guessable temporary name (a folder, a link to a file elsewhere) is neither
  // written through nor in the way.
  fs::create_directories(folder / "keymap.bin.tmp" / "busy");
  WriteBytes(folder / "outside.bin", {1, 2, 3});
  test_files::MakeSymlink("outside.bin", folder / "keymap.bin.tmp-000000");  // where links can be made
  Configuration config;
  ASSERT_EQ(LoadKeymap(folder, config, KeymapLoadMode::Normal), LoadResult::Loaded);
  // Changing one byte makes the saved file differ from the original, so a save that wrote nothing
  // would be noticed.
  config.image.bytes[11] ^= 0xFF;
  ASSERT_TRUE(SaveKeymap(folder, config.image, config.table));
  EXPECT_EQ(ReadAll(folder / "keymap.bin")[11], original[11] ^ 0xFF);
  EXPECT_EQ(ReadAll(folder / "outside.bin"), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_TRUE(fs::is_directory(folder / "keymap.bin.tmp" / "busy"));
}

TEST_F(DataFiles, MacroLibraryIsCreatedWhenMissingAndReadAsFarAsItHolds) {
  MacroLibrary library;
  ASSERT_EQ(LoadMacroLibrary(folder, library), LoadResult::Created);
  EXPECT_EQ(ReadAll(folder / "MacroDefine.bin").size(), 169860u);

  const auto bytes = Pattern(1000, 5);
  WriteBytes(folder / "MacroDefine.bin", bytes);
  // The fill shows where reading stopped: bytes 0 to 999 come from the short file and byte 1000
  // keeps 0x11.
  library.bytes.fill(0x11);
  ASSERT_EQ(LoadMacroLibrary(folder, library), LoadResult::Loaded);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), library.bytes.begin()));
  EXPECT_EQ(library.bytes[1000], 0x11);

  const auto full = Pattern(library_layout::kSize, 6);
  WriteBytes(folder / "MacroDefine.bin", full);
  ASSERT_EQ(LoadMacroLibrary(folder, library), LoadResult::Loaded);
  ASSERT_TRUE(SaveMacroLibrary(folder, library));
  EXPECT_EQ(ReadAll(folder / "MacroDefine.bin"), full);
}

// The two bytes are read as decimal digits, whatever surrounds them: in "Ver: 1.9" byte 5 is '1'
// and byte 7 is '9'. With "1234567" byte 7 does not exist, so both numbers are 0, although byte 5
// is a digit.
TEST_F(DataFiles, ExpectedVersionComesFromBytesFiveAndSeven) {
  struct Case {
    std::string content;
    int major, minor;
  };
  const Case cases[] = {
      {"xxxxx1x2xxxx", 1, 2}, {"Ver: 1.9\r\n\0\0", 1, 9}, {"?????3?4", 3, 4},
      {"1234567", 0, 0},  // shorter than 8 bytes
      {"", 0, 0},
  };
  for (const auto& c : cases) {
    // The content was built from a C string, which ends at the first zero, so the trailing zeros
    // of the "Ver: 1.9" case never reach the file.
    WriteBytes(folder / "VER.bin", std::vector<std::uint8_t>(c.content.begin(), c.content.end()));
    const auto v = ReadExpectedVersion(folder);
    EXPECT_EQ(v.major, c.major) << c.content;
    EXPECT_EQ(v.minor, c.minor) << c.content;
  }
  // A missing file gives version 0, just like one that is too short.
  fs::remove(folder / "VER.bin");
  EXPECT_EQ(ReadExpectedVersion(folder).major, 0);
}

TEST(Utf16, FieldsAreZeroTerminatedAndCut) {
  std::array<std::uint8_t, 10> field{};
  // A non-zero fill proves that the terminator in bytes 8 and 9 is written, not left over from an
  // empty field.
  field.fill(0xCC);
  WriteUtf16Field(field, u"宏指令_001");  // 7 units into a 5-unit field: 4 units and the terminator
  EXPECT_EQ(ReadUtf16Field(field), u"宏指令_");
  EXPECT_EQ(field[8], 0);
  EXPECT_EQ(field[9], 0);
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16("复制 Profile_1 1")), "复制 Profile_1 1");
  // An invalid UTF-8 byte becomes U+FFFD and the text after it survives. The literal is split
  // because "\xffa" would be read as one longer hex escape.
  EXPECT_EQ(Utf8ToUtf16("\xff" "a"), u"\xFFFD" u"a");
  // A field without terminator yields all its units and no more.
  std::array<std::uint8_t, 4> full = {'a', 0, 'b', 0};
  // The field's 4 bytes are two little-endian units, so reading must stop at the field's size
  // instead of searching on for a zero.
  EXPECT_EQ(ReadUtf16Field(full), u"ab");
}

}  // namespace
}  // namespace velmora

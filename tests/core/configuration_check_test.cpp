// What counts as a configuration, judged from content: keymap.bin, profiles and imported files.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <vector>

#include "core/model/configuration.h"
#include "core/model/configuration_check.h"
#include "core/model/data_files.h"
#include "core/model/key_tables.h"
#include "core/model/keymap_at_startup.h"

namespace velmora {
namespace {

// Builds the bytes of a keymap.bin in memory: the image first, then the records exactly as they
// lie in the table. Nothing is converted, so the offsets used in the tests below hold only while
// the table is one contiguous block of packed records.
std::vector<std::uint8_t> FileOf(const DeviceImage& image, const KeyActionTable& table) {
  std::vector<std::uint8_t> bytes(image.bytes.begin(), image.bytes.end());
  const auto* records = reinterpret_cast<const std::uint8_t*>(table.data());
  bytes.insert(bytes.end(), records, records + sizeof(KeyActionTable));
  return bytes;
}

// Each row makes one kind of change to a valid image, so a failure points at the field named in
// its text. Values above what the panel offers, such as effect 60, still count as a configuration;
// the field limits decide, not the panel's.
TEST(ConfigurationCheck, OnlyAnImageTheKeyboardCouldHoldIsAConfiguration) {
  struct Case {
    const char* what;
    std::function<void(DeviceImage&)> change;
    ImageContent expected;
  };
  const std::vector<Case> cases = {
      {"the factory configuration", [](DeviceImage&) {}, ImageContent::Configuration},
      {"effects and speeds beyond the panel's", [](DeviceImage& i) { i.LightEffect() = 60, i.LightSpeed() = 10; },
       ImageContent::Configuration},
      {"keys remapped, one disabled, a macro and a host action",
       [](DeviceImage& i) {
         // Byte 0 of a key entry is its kind. 4 plays a macro and 10 reports the key to the host,
         // so both must be accepted, while the 7 used further down belongs to no kind.
         KeyEntryOf(i, 0)[0] = 4;
         KeyEntryOf(i, 1)[0] = 10;
         SetKeyEnabled(i, 2, false);
       },
       ImageContent::Configuration},
      {"all zero", [](DeviceImage& i) { i.bytes.fill(0); }, ImageContent::Blank},
      {"response time 0", [](DeviceImage& i) { i.ResponseTime() = 0; }, ImageContent::NotAConfiguration},
      {"response time 11", [](DeviceImage& i) { i.ResponseTime() = 11; }, ImageContent::NotAConfiguration},
      {"effect 0", [](DeviceImage& i) { i.LightEffect() = 0; }, ImageContent::NotAConfiguration},
      {"speed 11", [](DeviceImage& i) { i.LightSpeed() = 11; }, ImageContent::NotAConfiguration},
      {"brightness 51", [](DeviceImage& i) { i.LightBrightness() = 51; }, ImageContent::NotAConfiguration},
      {"direction 5", [](DeviceImage& i) { i.LightDirection() = 5; }, ImageContent::NotAConfiguration},
      {"report rate 4", [](DeviceImage& i) { i.ReportRate() = 4; }, ImageContent::NotAConfiguration},
      {"game mode 2", [](DeviceImage& i) { i.GameMode() = 2; }, ImageContent::NotAConfiguration},
      {"Windows-key lock 2", [](DeviceImage& i) { i.WinLock() = 2; }, ImageContent::NotAConfiguration},
      {"every key disabled", [](DeviceImage& i) { std::ranges::fill(i.KeyEnableMask(), 0); },
       ImageContent::NotAConfiguration},
      {"a key entry of an unknown kind", [](DeviceImage& i) { KeyEntryOf(i, 40)[0] = 7; },
       ImageContent::NotAConfiguration},
      {"bytes of another file", [](DeviceImage& i) {
         // A fixed pattern instead of random bytes, so a failure can be repeated. The cast wraps
         // at 256: n = 0 gives 11, n = 6 gives 233 and n = 7 gives 270, stored as 14.
         for (std::size_t n = 0; n < i.bytes.size(); ++n) i.bytes[n] = static_cast<std::uint8_t>(n * 37 + 11);
       },
       ImageContent::NotAConfiguration},
  };
  for (const Case& c : cases) {
    // A fresh factory image for each row; otherwise the damage of one row would decide the verdict
    // of the next.
    DeviceImage image = FactoryConfiguration().image;
    c.change(image);
    EXPECT_EQ(JudgeImage(image), c.expected) << c.what;
  }
}

TEST(ConfigurationCheck, AFileIsJudgedByItsImageAndTheRecordsItHolds) {
  const FactoryState factory = FactoryConfiguration();
  auto whole = FileOf(factory.image, factory.table);
  // Judges only the first size bytes, which lets one buffer stand for files cut at different
  // lengths. size must not exceed the buffer, because first() does not allow it.
  const auto judge = [](const std::vector<std::uint8_t>& bytes, std::size_t size) {
    return JudgeConfigurationFile(std::span<const std::uint8_t>(bytes).first(size));
  };
  EXPECT_EQ(judge(whole, whole.size()), ImageContent::Configuration);
  EXPECT_EQ(judge(whole, image_layout::kSize), ImageContent::Configuration);  // the image only
  // One byte less than an image is no configuration even though the bytes present are good. The
  // records may be left out, the image may not be cut.
  EXPECT_EQ(judge(whole, image_layout::kSize - 1), ImageContent::NotAConfiguration);
  EXPECT_EQ(judge(whole, 1), ImageContent::NotAConfiguration);
  EXPECT_EQ(judge(std::vector<std::uint8_t>(kKeymapFileSize, 0), kKeymapFileSize), ImageContent::Blank);
  EXPECT_EQ(judge(std::vector<std::uint8_t>(image_layout::kSize, 0), image_layout::kSize), ImageContent::Blank);

  // Addresses the kind byte of record 5: past the image, past five whole records, then to the kind
  // within the record. The image stays valid, so the verdict changes through this record alone.
  whole[image_layout::kSize + 5 * record_layout::kSize + record_layout::kKind] = 9;  // no ActionKind
  EXPECT_EQ(judge(whole, whole.size()), ImageContent::NotAConfiguration);
  whole[image_layout::kSize + 5 * record_layout::kSize + record_layout::kKind] = 0xFF;  // begun, not completed
  EXPECT_EQ(judge(whole, whole.size()), ImageContent::Configuration);
}

// The verdict combines the length the file had with the image loaded from it. The second check
// passes a perfect image with a short length, so Partial can come only from the length.
TEST(ConfigurationCheck, KeymapBinIsWholeOnlyWhenItHoldsAConfiguration) {
  const DeviceImage factory = FactoryConfiguration().image;
  EXPECT_EQ(StoredConfigurationOf(factory, kKeymapFileSize), StoredConfiguration::Whole);
  EXPECT_EQ(StoredConfigurationOf(factory, image_layout::kSize - 1), StoredConfiguration::Partial);
  // A file of zeros the size of a configuration holds none.
  EXPECT_EQ(StoredConfigurationOf(DeviceImage{}, kKeymapFileSize), StoredConfiguration::None);
  DeviceImage damaged = factory;
  damaged.ResponseTime() = 0;
  EXPECT_EQ(StoredConfigurationOf(damaged, kKeymapFileSize), StoredConfiguration::Damaged);
}

}  // namespace
}  // namespace velmora

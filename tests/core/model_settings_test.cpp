// The settings' one table: the byte each setting is, what a user may choose and what a keyboard
// may hold, the lists' rows and the lighting codes.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "core/model/configuration.h"
#include "core/model/configuration_check.h"
#include "core/model/settings.h"

namespace velmora {
namespace {

struct SettingCase {
  Setting setting;
  std::size_t offset;     // its byte in the device image
  unsigned lowest;        // what a user may choose
  unsigned highest;
  unsigned heldLowest;    // what a keyboard may hold
  unsigned heldHighest;
};

const std::vector<SettingCase> kCases = {
    {Setting::Effect, 7450, 1, 6, 1, 255},        {Setting::Speed, 7451, 0, 9, 0, 10},
    {Setting::Brightness, 7452, 0, 50, 0, 50},    {Setting::Direction, 7454, 1, 4, 0, 4},
    {Setting::GameMode, 7455, 0, 1, 0, 1},        {Setting::WinLock, 7477, 0, 1, 0, 1},
    {Setting::ResponseTime, 7449, 1, 10, 1, 10},  {Setting::ReportRate, 11, 0, 3, 0, 3},
};

TEST(Settings, EachStoresOnlyWhatAUserMayChooseInItsOwnByte) {
  for (const SettingCase& c : kCases) {
    SCOPED_TRACE(std::string(SpecOf(c.setting).name));
    for (const unsigned value : {c.lowest, c.highest}) {
      DeviceImage image = FactoryConfiguration().image;
      DeviceImage expected = image;
      expected.bytes[c.offset] = static_cast<std::uint8_t>(value);
      EXPECT_TRUE(SetSetting(image, c.setting, value)) << value;
      EXPECT_EQ(image, expected) << value;
      EXPECT_EQ(SettingValue(image, c.setting), value);
    }
    for (const unsigned value : {c.lowest - 1, c.highest + 1}) {
      if (value > 255) continue;  // below 0
      DeviceImage image = FactoryConfiguration().image;
      const DeviceImage before = image;
      EXPECT_FALSE(SetSetting(image, c.setting, value)) << value;
      EXPECT_EQ(image, before) << value;
    }
    EXPECT_EQ(ChoiceCount(c.setting), static_cast<int>(c.highest - c.lowest + 1));
  }
}

TEST(Settings, AKeyboardMayHoldWiderValuesThanThePanelOffers) {
  for (const SettingCase& c : kCases) {
    SCOPED_TRACE(std::string(SpecOf(c.setting).name));
    EXPECT_TRUE(IsHeldValue(c.setting, c.heldLowest));
    EXPECT_TRUE(IsHeldValue(c.setting, c.heldHighest));
    if (c.heldLowest > 0) {
      EXPECT_FALSE(IsHeldValue(c.setting, c.heldLowest - 1));
    }
    if (c.heldHighest < 255) {
      EXPECT_FALSE(IsHeldValue(c.setting, c.heldHighest + 1));
    }
    // And the configuration check judges by the same ranges.
    DeviceImage image = FactoryConfiguration().image;
    image.bytes[c.offset] = static_cast<std::uint8_t>(c.heldHighest);
    EXPECT_EQ(JudgeImage(image), ImageContent::Configuration);
    if (c.heldHighest < 255) {
      image.bytes[c.offset] = static_cast<std::uint8_t>(c.heldHighest + 1);
      EXPECT_EQ(JudgeImage(image), ImageContent::NotAConfiguration);
    }
  }
}

TEST(Settings, ListRowsAndNamesMapToTheKeyboardsCodes) {
  EXPECT_EQ(ChoiceAtRow(Setting::Effect, 0), 1);
  EXPECT_EQ(ChoiceAtRow(Setting::Effect, 5), 6);
  EXPECT_EQ(ChoiceAtRow(Setting::Effect, 6), std::nullopt);
  EXPECT_EQ(ChoiceAtRow(Setting::ResponseTime, 9), 10);
  EXPECT_EQ(ChoiceAtRow(Setting::ResponseTime, -1), std::nullopt);
  EXPECT_EQ(ResponseTimeMilliseconds(10), 20);

  struct Direction {
    const char* name;
    std::uint8_t code;
  };
  for (const Direction d : {Direction{"left", 1}, {"right", 2}, {"top", 3}, {"bottom", 4}}) {
    EXPECT_EQ(DirectionOfName(d.name), d.code) << d.name;
    EXPECT_EQ(DirectionName(d.code), d.name) << d.name;
  }
  EXPECT_EQ(DirectionName(0), std::nullopt);
  EXPECT_EQ(DirectionOfName("up"), std::nullopt);

  EXPECT_EQ(FindSetting("response"), &SpecOf(Setting::ResponseTime));
  EXPECT_EQ(FindSetting("responsetime"), nullptr);

  // Full light has no speed and effects from 50 up none of the panel's; only the wave a direction.
  for (unsigned effect = 0; effect <= 255; ++effect) {
    const auto e = static_cast<std::uint8_t>(effect);
    EXPECT_EQ(EffectHasSpeed(e), e != 1 && e < 50) << effect;
    EXPECT_EQ(EffectHasDirection(e), e == 3) << effect;
  }
}

}  // namespace
}  // namespace velmora

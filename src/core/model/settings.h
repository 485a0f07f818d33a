#pragma once
// The settings of the side panel (and of `velmora-cli set`): which byte of the device image each
// one is, the values a user may choose, the wider values a keyboard may hold and report, and the
// codes behind the lighting choices. The window, the command line and the configuration check
// all take their ranges from this one table.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/model/device_image.h"

namespace velmora {

enum class Setting : std::uint8_t { Effect, Speed, Brightness, Direction, GameMode, WinLock, ResponseTime, ReportRate };

struct SettingSpec {
  Setting setting;
  std::string_view name;  // the setting's name on the command line and in `show`
  std::uint8_t min;       // what a user may choose
  std::uint8_t max;
  // What a keyboard may hold and report: wider where its own values go beyond the panel's
  // (effects above the panel's six, a speed of 10 for the keyboard's 0, direction 0 for effects
  // without one).
  std::uint8_t heldMin;
  std::uint8_t heldMax;
};

inline constexpr std::array<SettingSpec, 8> kSettingSpecs = {{
    {Setting::Effect, "effect", 1, 6, 1, 255},
    {Setting::Speed, "speed", 0, 9, 0, 10},
    {Setting::Brightness, "brightness", 0, 50, 0, 50},
    {Setting::Direction, "direction", 1, 4, 0, 4},
    {Setting::GameMode, "gamemode", 0, 1, 0, 1},
    {Setting::WinLock, "winlock", 0, 1, 0, 1},
    {Setting::ResponseTime, "response", 1, 10, 1, 10},
    {Setting::ReportRate, "rate", 0, 3, 0, 3},
}};

constexpr const SettingSpec& SpecOf(Setting setting) { return kSettingSpecs[static_cast<std::size_t>(setting)]; }
// How many values a user may choose (the rows of a list of them).
constexpr int ChoiceCount(Setting setting) { return SpecOf(setting).max - SpecOf(setting).min + 1; }
const SettingSpec* FindSetting(std::string_view name);  // by its command-line name

std::uint8_t SettingValue(const DeviceImage& image, Setting setting);
// Whether a user may choose `value` for the setting.
bool IsChoosable(Setting setting, unsigned value);
// Whether a keyboard may hold `value` (what a configuration read or loaded may carry).
bool IsHeldValue(Setting setting, unsigned value);
// Stores a value a user may choose; any other value leaves the image as it is (false).
bool SetSetting(DeviceImage& image, Setting setting, unsigned value);
// The value of row `row` of a list of the setting's choices (row 0 is the lowest), if there is one.
std::optional<std::uint8_t> ChoiceAtRow(Setting setting, int row);

// Lighting effects: the panel offers codes 1..6 in list order.
inline constexpr std::uint8_t kEffectFullLight = 1;
inline constexpr std::uint8_t kEffectWave = 3;
inline constexpr int kEffectCount = ChoiceCount(Setting::Effect);
// Full light has no speed; codes from 50 up are none of the panel's effects.
bool EffectHasSpeed(std::uint8_t effect);
// Only the wave runs in a direction.
bool EffectHasDirection(std::uint8_t effect);

// The lighting directions' names, for the command line and `show`.
std::optional<std::string_view> DirectionName(std::uint8_t code);
std::optional<std::uint8_t> DirectionOfName(std::string_view name);
bool SetDirection(DeviceImage& image, LightDirectionCode direction);
inline constexpr std::string_view kDirectionNamesText = "left, right, top or bottom";

// The key response time in milliseconds: value n waits 2 n ms.
inline constexpr int ResponseTimeMilliseconds(std::uint8_t value) { return 2 * value; }

}  // namespace velmora

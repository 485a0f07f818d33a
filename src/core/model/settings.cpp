/*
 * Maps each setting to its byte in the device image and checks values against the ranges in
 * kSettingSpecs. Writes go through SetSetting, which takes only what a user may choose, while
 * SettingValue hands back the raw byte, which may lie in the wider held range. Lookups by name or
 * code report an unknown input as null or nullopt.
 */
#include "core/model/settings.h"

#include <utility>

namespace velmora {

namespace {

// Searched in both directions by DirectionName and DirectionOfName, so codes and names must each
// stay unique here.
constexpr std::array<std::pair<LightDirectionCode, std::string_view>, 4> kDirectionNames = {{
    {LightDirectionCode::Left, "left"},
    {LightDirectionCode::Right, "right"},
    {LightDirectionCode::Top, "top"},
    {LightDirectionCode::Bottom, "bottom"},
}};

std::size_t OffsetOf(Setting setting) {
  switch (setting) {
    case Setting::Effect: return image_layout::kLightEffect;
    case Setting::Speed: return image_layout::kLightSpeed;
    case Setting::Brightness: return image_layout::kLightBrightness;
    case Setting::Direction: return image_layout::kLightDirection;
    case Setting::GameMode: return image_layout::kGameMode;
    case Setting::WinLock: return image_layout::kWinLock;
    case Setting::ResponseTime: return image_layout::kResponseTime;
    // Leaves the switch for the final return, which gives the function a value on every path.
    case Setting::ReportRate: break;
  }
  return image_layout::kReportRate;
}

// Checked at compile time: SpecOf uses the enum value as an index, so a row out of place would
// give a setting another one's range.
constexpr bool SpecsInSettingOrder() {
  for (std::size_t i = 0; i < kSettingSpecs.size(); ++i) {
    if (static_cast<std::size_t>(kSettingSpecs[i].setting) != i) return false;
  }
  return true;
}
static_assert(SpecsInSettingOrder(), "SpecOf indexes the table by the setting");

}  // namespace

const SettingSpec* FindSetting(std::string_view name) {
  for (const SettingSpec& spec : kSettingSpecs) {
    // Points into the constant table, so it stays valid and the caller must not free it.
    if (spec.name == name) return &spec;
  }
  return nullptr;
}

std::uint8_t SettingValue(const DeviceImage& image, Setting setting) {
  return image.bytes[OffsetOf(setting)];
}

bool IsChoosable(Setting setting, unsigned value) {
  const SettingSpec& spec = SpecOf(setting);
  return value >= spec.min && value <= spec.max;
}

bool IsHeldValue(Setting setting, unsigned value) {
  const SettingSpec& spec = SpecOf(setting);
  return value >= spec.heldMin && value <= spec.heldMax;
}

bool SetSetting(DeviceImage& image, Setting setting, unsigned value) {
  // The check comes before the narrowing to a byte: 257 for the effect is refused, not stored as
  // 1.
  if (!IsChoosable(setting, value)) return false;
  image.bytes[OffsetOf(setting)] = static_cast<std::uint8_t>(value);
  return true;
}

std::optional<std::uint8_t> ChoiceAtRow(Setting setting, int row) {
  const SettingSpec& spec = SpecOf(setting);
  // Effect runs from 1 to 6, so rows 0 to 5 give 1 to 6 and row 6 gives nullopt.
  if (row < 0 || row >= ChoiceCount(setting)) return std::nullopt;
  return static_cast<std::uint8_t>(spec.min + row);
}

bool EffectHasSpeed(std::uint8_t effect) { return effect != kEffectFullLight && effect < 50; }

bool EffectHasDirection(std::uint8_t effect) { return effect == kEffectWave; }

bool SetDirection(DeviceImage& image, LightDirectionCode direction) {
  return SetSetting(image, Setting::Direction, static_cast<std::uint8_t>(direction));
}

std::optional<std::string_view> DirectionName(std::uint8_t code) {
  for (const auto& [direction, name] : kDirectionNames) {
    if (static_cast<std::uint8_t>(direction) == code) return name;
  }
  return std::nullopt;
}

std::optional<std::uint8_t> DirectionOfName(std::string_view name) {
  // The match is exact, case included: "Left" finds nothing.
  for (const auto& [direction, known] : kDirectionNames) {
    if (known == name) return static_cast<std::uint8_t>(direction);
  }
  return std::nullopt;
}

}  // namespace velmora

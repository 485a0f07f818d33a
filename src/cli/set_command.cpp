// set NAME=VALUE...: the settings panel's controls, each storing its byte in the live image.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arg_values.h"
#include "cli/command_table.h"
#include "cli/exit_status.h"
#include "cli/host_state.h"

namespace velmora::cli {

namespace {

enum class ValueKind { Number, OnOff, Direction };

struct SettingSpec {
  std::string_view name;
  ValueKind kind;
  unsigned min;
  unsigned max;
  std::string_view accepted;  // for the refusal message
  void (*store)(DeviceImage& image, std::uint8_t value);
};

constexpr std::array<SettingSpec, 8> kSettings = {{
    {"effect", ValueKind::Number, 1, 6, "1..6", [](DeviceImage& i, std::uint8_t v) { i.LightEffect() = v; }},
    {"speed", ValueKind::Number, 0, 9, "0..9", [](DeviceImage& i, std::uint8_t v) { i.LightSpeed() = v; }},
    {"brightness", ValueKind::Number, 0, 50, "0..50",
     [](DeviceImage& i, std::uint8_t v) { i.LightBrightness() = v; }},
    {"direction", ValueKind::Direction, 0, 0, "left, right, top or bottom",
     [](DeviceImage& i, std::uint8_t v) { i.LightDirection() = v; }},
    {"gamemode", ValueKind::OnOff, 0, 1, "on or off", [](DeviceImage& i, std::uint8_t v) { i.GameMode() = v; }},
    {"winlock", ValueKind::OnOff, 0, 1, "on or off", [](DeviceImage& i, std::uint8_t v) { i.WinLock() = v; }},
    {"response", ValueKind::Number, 1, 10, "1..10", [](DeviceImage& i, std::uint8_t v) { i.ResponseTime() = v; }},
    {"rate", ValueKind::Number, 0, 3, "0..3", [](DeviceImage& i, std::uint8_t v) { i.ReportRate() = v; }},
}};

std::optional<std::uint8_t> ParseDirection(std::string_view text) {
  constexpr std::array<std::pair<std::string_view, LightDirectionCode>, 4> kNames = {{
      {"left", LightDirectionCode::Left},
      {"right", LightDirectionCode::Right},
      {"top", LightDirectionCode::Top},
      {"bottom", LightDirectionCode::Bottom},
  }};
  for (const auto& [name, code] : kNames) {
    if (text == name) return static_cast<std::uint8_t>(code);
  }
  return std::nullopt;
}

std::optional<std::uint8_t> ParseSettingValue(const SettingSpec& spec, std::string_view text) {
  switch (spec.kind) {
    case ValueKind::Number:
      if (auto v = ParseDecimal(text, spec.min, spec.max)) return static_cast<std::uint8_t>(*v);
      return std::nullopt;
    case ValueKind::OnOff:
      if (auto on = ParseOnOff(text)) return static_cast<std::uint8_t>(*on ? 1 : 0);
      return std::nullopt;
    case ValueKind::Direction:
      return ParseDirection(text);
  }
  return std::nullopt;
}

const SettingSpec* FindSetting(std::string_view name) {
  for (const SettingSpec& spec : kSettings) {
    if (spec.name == name) return &spec;
  }
  return nullptr;
}

using SettingChanges = std::vector<std::pair<const SettingSpec*, std::uint8_t>>;

// Every assignment is checked before anything is changed.
std::optional<ArgumentError> ParseSetArguments(std::span<const std::string> args, SettingChanges& changes) {
  const std::string_view usage = UsageOf("set");
  if (args.empty()) return ArgumentError{usage, "set needs at least one NAME=VALUE"};
  for (const std::string& arg : args) {
    const std::size_t eq = arg.find('=');
    if (eq == std::string::npos) return ArgumentError{usage, "expected NAME=VALUE, got '" + arg + "'"};
    const std::string name = arg.substr(0, eq);
    const SettingSpec* spec = FindSetting(name);
    if (spec == nullptr) return ArgumentError{usage, "unknown setting '" + name + "'"};
    const auto value = ParseSettingValue(*spec, std::string_view(arg).substr(eq + 1));
    if (!value) {
      return ArgumentError{usage,
                           name + " must be " + std::string(spec->accepted) + ", got '" + arg.substr(eq + 1) + "'"};
    }
    changes.emplace_back(spec, *value);
  }
  return std::nullopt;
}

}  // namespace

std::optional<ArgumentError> CheckSetArguments(std::span<const std::string> args) {
  SettingChanges changes;
  return ParseSetArguments(args, changes);
}

int RunSet(const CommandContext& ctx) {
  SettingChanges changes;
  if (const auto bad = ParseSetArguments(ctx.args, changes)) return BadArgument(ctx.io, *bad);
  auto state = LoadHostState(ctx);
  if (!state) return kFailure;
  if (const int refused = RefuseWithoutConfiguration(ctx.io, *state)) return refused;
  for (const auto& [spec, value] : changes) spec->store(state->config.image, value);
  std::string problem;
  if (!SaveLiveKeymap(*state, &problem)) return Failure(ctx.io, "could not write keymap.bin: " + problem);
  return kSuccess;
}

}  // namespace velmora::cli

// set NAME=VALUE...: the settings panel's controls, each storing its byte in the live image.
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
#include "core/model/settings.h"

namespace velmora::cli {

namespace {

// How a value is written on the command line: the ranges themselves come from the core's table.
enum class ValueKind { Number, OnOff, Direction };

// Both the parser and the refusal text choose their form here, so they stay in agreement. A
// setting not named in the switch is treated as a number.
ValueKind KindOf(Setting setting) {
  switch (setting) {
    case Setting::Direction: return ValueKind::Direction;
    case Setting::GameMode:
    case Setting::WinLock: return ValueKind::OnOff;
    default: return ValueKind::Number;
  }
}

// For the refusal message.
std::string Accepted(const SettingSpec& spec) {
  switch (KindOf(spec.setting)) {
    case ValueKind::Direction: return std::string(kDirectionNamesText);
    case ValueKind::OnOff: return "on or off";
    case ValueKind::Number: break;
  }
  // Only numbers reach this line; a spec with min 0 and max 4 gives "0..4".
  return std::to_string(spec.min) + ".." + std::to_string(spec.max);
}

// Works in two steps: the text is turned into a number in the way its kind is written, then
// IsChoosable decides whether this setting may take it.
std::optional<std::uint8_t> ParseSettingValue(const SettingSpec& spec, std::string_view text) {
  std::optional<unsigned> value;
  switch (KindOf(spec.setting)) {
    // These bounds are those of a byte, so the cast at the end loses nothing. The setting's
    // narrower range is left to IsChoosable.
    case ValueKind::Number: value = ParseDecimal(text, 0, 255); break;
    case ValueKind::OnOff:
      // Text that is neither on nor off leaves value empty, which the test below turns into a
      // refusal.
      if (auto on = ParseOnOff(text)) value = *on ? 1 : 0;
      break;
    case ValueKind::Direction: value = DirectionOfName(text); break;
  }
  if (!value || !IsChoosable(spec.setting, *value)) return std::nullopt;
  return static_cast<std::uint8_t>(*value);
}

using SettingChanges = std::vector<std::pair<const SettingSpec*, std::uint8_t>>;

// Every assignment is checked before anything is changed.
std::optional<ArgumentError> ParseSetArguments(std::span<const std::string> args, SettingChanges& changes) {
  const std::string_view usage = UsageOf("set");
  if (args.empty()) return ArgumentError{usage, "set needs at least one NAME=VALUE"};
  for (const std::string& arg : args) {
    // The split is at the first '=', so "a=b=c" gives the name "a" and the value "b=c".
    const std::size_t eq = arg.find('=');
    if (eq == std::string::npos) return ArgumentError{usage, "expected NAME=VALUE, got '" + arg + "'"};
    const std::string name = arg.substr(0, eq);
    const SettingSpec* spec = FindSetting(name);
    if (spec == nullptr) return ArgumentError{usage, "unknown setting '" + name + "'"};
    const auto value = ParseSettingValue(*spec, std::string_view(arg).substr(eq + 1));
    if (!value) {
      return ArgumentError{usage, name + " must be " + Accepted(*spec) + ", got '" + arg.substr(eq + 1) + "'"};
    }
    // A setting named twice is kept twice. RunSet applies the list in order, so the last value
    // wins.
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
  // All changes go into the image in memory and are saved once afterwards, so a bad argument,
  // found earlier, leaves keymap.bin as it was.
  for (const auto& [spec, value] : changes) SetSetting(state->config.image, spec->setting, value);
  std::string problem;
  if (!SaveLiveKeymap(*state, &problem)) return Failure(ctx.io, "could not write keymap.bin: " + problem);
  return kSuccess;
}

}  // namespace velmora::cli

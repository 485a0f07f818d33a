// show [--json]: the host configuration as keymap.bin and MacroDefine.bin hold it.
#include "cli/command_table.h"
#include "cli/exit_status.h"
#include "cli/host_state.h"
#include "cli/show_output.h"

namespace velmora::cli {

namespace {

// --json, or nothing.
std::optional<ArgumentError> ParseShowArguments(std::span<const std::string> args, bool& json) {
  // Set on entry because CheckShowArguments passes a variable without a value.
  json = false;
  for (const std::string& arg : args) {
    // Repeating --json is accepted and changes nothing.
    if (arg != "--json") return ArgumentError{UsageOf("show"), "unexpected argument '" + arg + "'"};
    json = true;
  }
  return std::nullopt;
}

}  // namespace

// Only the error matters here; the chosen form is dropped and parsed again by RunShow.
std::optional<ArgumentError> CheckShowArguments(std::span<const std::string> args) {
  bool json;
  return ParseShowArguments(args, json);
}

int RunShow(const CommandContext& ctx) {
  bool json = false;
  if (const auto bad = ParseShowArguments(ctx.args, json)) return BadArgument(ctx.io, *bad);
  auto state = LoadHostState(ctx);
  if (!state) return kFailure;
  // Must come before the views are built, since each view carries its key's changed mark.
  RecomputeChangedFlags(state->config);
  std::vector<KeyView> keys;
  keys.reserve(kKeyCount);
  for (std::size_t k = 0; k < kKeyCount; ++k) keys.push_back(ViewOfKey(state->config, k));
  // Both forms print these same views, so text and JSON agree on every key.
  if (json) {
    PrintShowJson(ctx.io.out, *state, keys);
  } else {
    PrintShowText(ctx.io.out, *state, keys);
  }
  return kSuccess;
}

}  // namespace velmora::cli

// assign KEY CHOICE [ARGS...] [--disable]: the key assignment dialog's OK, with the choice taken
// from the command line instead of the dialog's pages.
#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/arg_values.h"
#include "cli/command_table.h"
#include "cli/exit_status.h"
#include "cli/host_state.h"
#include "cli/key_view.h"
#include "core/keymap/assignment.h"
#include "core/keymap/function_catalogue.h"
#include "screens/key_assignment/function_names.h"
#include "core/keymap/program_file.h"
#include "core/model/key_action.h"
#include "core/model/utf16.h"
#include "core/keymap/host_actions.h"
#include "core/model/utf8_path.h"

namespace velmora::cli {

namespace {

// Ties a CHOICE word to its assignment choice; the words in this table take one PATH each and
// share one branch of BuildRequest.
struct HostChoice {
  std::string_view name;
  AssignmentChoice choice;
};
constexpr std::array<HostChoice, 4> kHostChoices = {{
    {"sound", AssignmentChoice::PlaySound},
    {"program", AssignmentChoice::StartProgram},
    {"file", AssignmentChoice::OpenFile},
    {"folder", AssignmentChoice::OpenFolder},
}};

// The command line of assign, parsed before anything is read.
struct AssignArguments {
  std::size_t key = 0;
  AssignmentRequest request;
  // macro: the INDEX as given and its value, checked against the library once it is read.
  std::string macroText;
  // Empty when the text is not a number in 0..kMaxMacros-1. Parsing still succeeds then, and
  // RunAssign refuses it once it can also say how many macros the library holds.
  std::optional<unsigned> macroIndex;
};

// The table is built on the first call and kept until the program ends, so parsing a command
// without key names never builds it.
const KeyNameTable& KeyNames() {
  static const KeyNameTable names = BuildKeyNameTable();
  return names;
}

// Fills the request from CHOICE and its arguments; an empty result means it is complete,
// anything else says what was wrong.
std::string BuildRequest(std::string_view choice, std::span<const std::string> args, AssignArguments& parsed) {
  AssignmentRequest& request = parsed.request;
  // Shared by key and combo. The count is checked before the loop because i also indexes
  // capturedKeys; max is the bound that keeps those writes in range. After an error the request
  // may be partly filled, so it must not be used.
  auto parseKeys = [&](std::size_t min, std::size_t max) -> std::string {
    if (args.size() < min || args.size() > max) {
      return std::string(choice) + (max == 1 ? " takes one VK" : " takes one to three VKs");
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
      const auto vk = ParseVirtualKey(KeyNames(), args[i]);
      if (!vk) return "unknown key '" + args[i] + "' (a virtual-key code 1..255 or a key name)";
      // A virtual-key code can be valid as a number or name and still have no entry in the key
      // name table; it is refused here, before it gets into the request.
      if (KeyNames().Code(*vk) == 0) return "virtual-key code " + std::to_string(*vk) + " has no key code";
      request.capturedKeys[i] = *vk;
    }
    request.count = static_cast<std::uint8_t>(args.size());
    return {};
  };

  if (choice == "key") {
    request.choice = AssignmentChoice::SingleKey;
    return parseKeys(1, 1);
  }
  if (choice == "combo") {
    request.choice = AssignmentChoice::Combination;
    // One key is enough for a combo: "combo A" passes with count 1.
    return parseKeys(1, kMaxCombinationKeys);
  }
  if (choice == "macro") {
    if (args.size() != 1) return "macro takes one INDEX";
    parsed.macroText = args[0];
    parsed.macroIndex = ParseDecimal(args[0], 0, kMaxMacros - 1);
    request.choice = AssignmentChoice::Macro;
    return {};
  }
  if (choice == "function") {
    if (args.size() != 1) return "function takes one NAME";
    request.choice = AssignmentChoice::BasicFunction;
    // Named in any of the program's languages; the assignment stores the catalogue's name.
    const CatalogueFunction* function = screens::FindFunctionByShownName(args[0]);
    if (function == nullptr) return "no function named '" + args[0] + "'";
    request.functionName = function->name;
    return {};
  }
  for (const HostChoice& host : kHostChoices) {
    if (choice != host.name) continue;
    if (args.size() != 1 || args[0].empty()) return std::string(choice) + " takes one PATH";
    // The desktop opens the path later from wherever the program runs, so it is kept absolute.
    std::error_code ec;
    // Normalising works on the text alone: run in /home/u, "../x" becomes /home/x without
    // following symbolic links. ec must be looked at before the result is used, since a failed
    // absolute() gives an empty path.
    const std::filesystem::path absolute = std::filesystem::absolute(PathFromUtf8(args[0]), ec).lexically_normal();
    if (ec) return "bad path '" + args[0] + "'";
    request.choice = host.choice;
    request.path = Utf8ToUtf16(PathToUtf8(absolute));
    // The check sees the absolute path, so a short relative argument can still be too long once
    // the current folder is put in front of it.
    switch (CheckHostPath(request.path)) {
      case HostPathProblem::ControlCharacter:
        return "the path holds a line break or another control character; rename the file or folder, or "
               "choose another";
      case HostPathProblem::TooLong:
        return "the path is longer than " + std::to_string(kMaxHostPathUnits) + " characters";
      case HostPathProblem::None: break;
    }
    // Only program looks at what the path names; file and folder skip this test.
    if (host.choice == AssignmentChoice::StartProgram && !IsProgramFile(absolute)) {
      return "'" + args[0] + "' is not a program; give a file with the execute bit (on Windows an .exe file)";
    }
    return {};
  }
  if (choice == "none" || choice == "default") {
    if (!args.empty()) return std::string(choice) + " takes no arguments";
    if (choice == "none") {
      request.choice = AssignmentChoice::NoFunction;
    } else {
      // default is marked by this special count, not by a choice of its own; request.choice keeps
      // its initial value.
      request.count = kRestoreDefaultCount;
    }
    return {};
  }
  return "unknown choice '" + std::string(choice) + "'";
}

std::optional<ArgumentError> ParseAssignArguments(std::span<const std::string> given, AssignArguments& parsed) {
  const std::string_view usage = UsageOf("assign");
  std::vector<std::string> args;
  bool disable = false;
  // --disable is taken out wherever it stands, so "assign --disable Esc key A" and "assign Esc key
  // A --disable" parse alike. A file of that name has to be given as "./--disable".
  for (const std::string& arg : given) {
    if (arg == "--disable") {
      disable = true;
    } else {
      args.push_back(arg);
    }
  }
  if (args.size() < 2) return ArgumentError{usage, "assign needs a KEY and a CHOICE"};
  const auto key = ParseKey(args[0]);
  if (!key) return ArgumentError{usage, "unknown key '" + args[0] + "' (0..107 or a key label)"};
  // Kept apart from the unknown key above, so that a real key that is fixed gets its index and
  // label in the message.
  if (!IsAssignableKey(*key)) {
    return ArgumentError{usage, "key " + std::to_string(*key) + " (" + kKeys[*key].label + ") cannot be assigned"};
  }
  if (disable && args[1] == "default") {
    return ArgumentError{usage, "--disable does not go with default, which enables the key"};
  }
  parsed.key = *key;
  parsed.request.enabled = !disable;
  const std::span<const std::string> choiceArgs = std::span(args).subspan(2);
  // args[0] is the key and args[1] the choice; what remains, possibly nothing, belongs to the
  // choice. An empty string from BuildRequest means success.
  if (std::string error = BuildRequest(args[1], choiceArgs, parsed); !error.empty()) {
    return ArgumentError{usage, std::move(error)};
  }
  return std::nullopt;
}

}  // namespace

std::optional<ArgumentError> CheckAssignArguments(std::span<const std::string> args) {
  // The parsed values are dropped: only the error matters here, and RunAssign parses the same
  // arguments again.
  AssignArguments parsed;
  return ParseAssignArguments(args, parsed);
}

int RunAssign(const CommandContext& ctx) {
  const std::string_view usage = UsageOf("assign");
  AssignArguments parsed;
  // Arguments are parsed before the state is loaded, so a malformed command line ends here with
  // the usage line.
  if (const auto bad = ParseAssignArguments(ctx.args, parsed)) return BadArgument(ctx.io, *bad);
  auto state = LoadHostState(ctx);
  if (!state) return kFailure;
  AssignmentRequest& request = parsed.request;
  if (request.choice == AssignmentChoice::Macro) {
    // The index must lie below both the library's size and kMaxMacros. With 3 macros, 0..2 pass
    // and 3 is refused; with an empty library every index is.
    const std::size_t macros = std::min(state->macros.MacroCount(), kMaxMacros);
    if (!parsed.macroIndex || *parsed.macroIndex >= macros) {
      return BadArgument(ctx.io, usage,
                         "no macro " + parsed.macroText + " (the library holds " + std::to_string(macros) + ")");
    }
    request.macroIndex = static_cast<int>(*parsed.macroIndex);
  }
  // A non-zero result is the exit status to return; zero lets the assignment go ahead. It comes
  // after the macro check, so a bad index is reported first.
  if (const int refused = RefuseWithoutConfiguration(ctx.io, *state)) return refused;

  const std::size_t key = parsed.key;
  const AssignmentResult result =
      ApplyAssignment(state->config, state->macros, state->keyNames, key, request, state->home);
  // ApplyAssignment can refuse the macro too; this gives the same exit status as the check above.
  if (result.status == AssignmentStatus::NoSuchMacro) {
    return BadArgument(ctx.io, usage, "no macro " + std::to_string(request.macroIndex));
  }
  if (!result.saved) return Failure(ctx.io, "could not write keymap.bin: " + result.saveProblem);
  // The line printed is built from the configuration after the assignment, not from the request,
  // so it shows what the key now holds.
  const KeyView view = ViewOfKey(state->config, key);
  ctx.io.out << "key " << view.index << " (" << view.label << "): " << ActionText(view, state->keyNames)
             << (view.enabled ? "" : ", disabled") << "\n";
  return kSuccess;
}

}  // namespace velmora::cli

// macro list | show | add | delete | rename: the macro manager's operations on the library.
// Every change ends as the manager's OK does: the slots are rebuilt, keymap.bin and
// MacroDefine.bin are written.
#include <cctype>
#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arg_values.h"
#include "cli/command_table.h"
#include "cli/exit_status.h"
#include "cli/host_state.h"
#include "cli/macro_view.h"
#include "cli/printable.h"
#include "core/macro/macro_list.h"
#include "core/macro/macro_moves.h"
#include "core/macro/macro_name.h"
#include "core/macro/macro_recorder.h"
#include "core/macro/macro_slots.h"
#include "core/model/key_tables.h"
#include "core/model/utf16.h"

namespace velmora::cli {

namespace {

constexpr std::string_view kListUsage = "macro list";
constexpr std::string_view kShowUsage = "macro show NAME|INDEX";
constexpr std::string_view kAddUsage = "macro add [NAME] [--loop N] STEP...   (STEP: dn:VK, up:VK or delay:MS)";
constexpr std::string_view kDeleteUsage = "macro delete NAME|INDEX";
constexpr std::string_view kRenameUsage = "macro rename OLD NEW";
constexpr unsigned kMaxLoopCount = 999;  // the loop-count box takes three digits

// One STEP of `macro add`: a press or release of a key, or the time before the next one.
struct StepArg {
  // Decides which field counts: vk for Press and Release, delayMs for Delay. The text is kept as
  // typed, for error messages.
  enum class Kind { Press, Release, Delay } kind = Kind::Press;
  std::uint8_t vk = 0;
  unsigned delayMs = 0;
  std::string text;
};

// A step, nothing when the text is not one (so it may be the name), or an error.
std::optional<StepArg> ParseStep(const KeyNameTable& names, const std::string& text, std::string& error) {
  // There are three outcomes. Without a colon, or with an unknown word before it, the result is
  // empty and the caller may take the text as a name. Otherwise a step comes back, and it is
  // usable only if error is still empty.
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  // Step words in any case: "DN:A" is a press, never the name of a new macro.
  std::string kind = text.substr(0, colon);
  for (char& c : kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Only the first colon splits the text, so "delay:50" gives the value "50" and any later colon
  // stays in the value.
  const std::string_view value = std::string_view(text).substr(colon + 1);
  StepArg step;
  step.text = text;
  if (kind == "delay") {
    step.kind = StepArg::Kind::Delay;
    const auto ms = ParseDecimal(value, 1, kMaxDelayMs);
    if (!ms) error = "the delay in '" + text + "' must be 1.." + std::to_string(kMaxDelayMs) + " ms";
    // The 0 only fills the field after a failed parse, when error is already set.
    step.delayMs = ms.value_or(0);
    return step;
  }
  if (kind != "dn" && kind != "up") return std::nullopt;
  step.kind = kind == "dn" ? StepArg::Kind::Press : StepArg::Kind::Release;
  const auto vk = ParseVirtualKey(names, value);
  if (!vk) {
    error = "unknown key in '" + text + "' (a virtual-key code 1..255 or a key name)";
  } else if (names.Code(*vk) == 0) {
    error = "the keyboard has no code for the key in '" + text + "'";
  }
  step.vk = vk.value_or(0);
  return step;
}

// A name as the record stores it; an error for a name the library cannot hold.
std::optional<std::u16string> MacroName(const std::string& text, std::string& error) {
  // The check runs on the converted UTF-16 text, the same string that is returned for storing.
  std::u16string name = Utf8ToUtf16(text);
  switch (CheckMacroName(name)) {
    case MacroNameProblem::ControlCharacter:
      error = "a macro name cannot hold control characters (tabs, line breaks, ...)";
      return std::nullopt;
    case MacroNameProblem::Empty:
      error = "a macro name cannot be empty";
      return std::nullopt;
    case MacroNameProblem::TooLong:
      error = "a macro name holds at most " + std::to_string(macro_record_layout::kMaxNameLength) + " characters";
      return std::nullopt;
    case MacroNameProblem::None: break;
  }
  return name;
}

// Records the steps as the recorder would have from a keyboard: a delay is the time that passes
// before the next key action. An error says why a step cannot be recorded; nothing is stored then.
std::string RecordSteps(const KeyNameTable& names, const std::vector<StepArg>& args, bool recordDelays,
                        StepBuffers& steps) {
  MacroRecorder recorder;
  recorder.Start(steps);
  recorder.SetRecordDelays(recordDelays);
  // An artificial clock: it starts at zero and only delay steps move it, so nothing waits. For
  // dn:A delay:50 up:A the recorder is fed the press at 0 ms and the release at 50 ms.
  std::chrono::steady_clock::time_point now{};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const StepArg& step = args[i];
    if (step.kind == StepArg::Kind::Delay) {
      // A delay needs a key action on both sides, because the recorder sees it only as the gap
      // between two fed times.
      if (i == 0) return "the first step carries no delay";
      if (i + 1 == args.size()) return "'" + step.text + "' is not followed by a key action";
      // Neighbouring delays add up: delay:20 delay:30 puts the next key action 50 ms later.
      now += std::chrono::milliseconds(step.delayMs);
      continue;
    }
    // The recorder applies its own rules to each action, and any status but Appended ends the
    // whole recording with a message naming the step at fault.
    const RecordResult result = recorder.Feed(steps, names, {step.vk, step.kind == StepArg::Kind::Release, now});
    switch (result.status) {
      case RecordStatus::Appended:
        break;
      case RecordStatus::Repeat:
        return "'" + step.text + "' repeats the step before it, which recording drops";
      case RecordStatus::UnpairedRelease:
        return "'" + step.text + "' releases a key that no earlier step presses";
      case RecordStatus::Full:
        return "the steps do not fit in one macro (" + std::to_string(kStepBufferSize) + " bytes) from '" +
               step.text + "' on";
      default:
        return "'" + step.text + "' cannot be recorded";
    }
  }
  return {};
}

// The command line of a macro sub-command, parsed before anything is read.
struct MacroArguments {
  std::string sub;
  std::vector<std::string> args;  // after the sub-command
  // add
  std::optional<std::u16string> name;
  // Empty when --loop was not given, which is not the same as --loop 0.
  std::optional<unsigned> loop;
  bool delays = false;
  StepBuffers steps;
  // rename
  std::u16string newName;
};

// Sorts the arguments into the loop option, the name and the steps, then checks the name, then
// records the steps. A malformed step is therefore reported before a bad name, and a sequence that
// cannot be recorded comes last.
std::optional<ArgumentError> ParseAdd(MacroArguments& parsed) {
  // Built here because the arguments are parsed before the host state, with its own key names, is
  // loaded.
  const KeyNameTable names = BuildKeyNameTable();
  const std::vector<std::string>& args = parsed.args;
  std::optional<std::string> nameText;
  std::vector<StepArg> steps;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--loop") {
      if (i + 1 >= args.size()) return ArgumentError{kAddUsage, "--loop needs a count"};
      // The increment consumes the count, so it is not read again as a step or name. The option
      // may stand anywhere among the arguments, and if it is repeated the last count wins.
      parsed.loop = ParseDecimal(args[++i], 0, kMaxLoopCount);
      if (!parsed.loop) return ArgumentError{kAddUsage, "the loop count must be 0.." + std::to_string(kMaxLoopCount)};
      continue;
    }
    std::string error;
    // ParseStep also returns a step when it fails, so error has to be tested before the step is
    // kept.
    if (auto step = ParseStep(names, args[i], error)) {
      if (!error.empty()) return ArgumentError{kAddUsage, error};
      steps.push_back(*step);
      continue;
    }
    // Text that is no step can only be the name, which is allowed once and only ahead of the
    // steps: in "Copy dn:A x" the x is refused.
    if (nameText || !steps.empty()) return ArgumentError{kAddUsage, "unexpected argument '" + args[i] + "'"};
    nameText = args[i];
  }
  if (nameText) {
    std::string error;
    parsed.name = MacroName(*nameText, error);
    if (!parsed.name) return ArgumentError{kAddUsage, error};
  }
  // One delay step is enough to turn delay recording on for the whole macro. The flag must be
  // settled before RecordSteps, which passes it to the recorder, and RunAdd stores it in the
  // record.
  for (const StepArg& step : steps) parsed.delays = parsed.delays || step.kind == StepArg::Kind::Delay;
  if (std::string error = RecordSteps(names, steps, parsed.delays, parsed.steps); !error.empty()) {
    return ArgumentError{kAddUsage, std::move(error)};
  }
  return std::nullopt;
}

// Works on the command line alone and loads no state, so both CheckMacroArguments and RunMacro can
// call it. On success parsed.sub is one of the five known words, and the argument counts for show,
// delete and rename are right, so the Run functions index args without checking.
std::optional<ArgumentError> ParseMacroArguments(std::span<const std::string> given, MacroArguments& parsed) {
  if (given.empty()) return ArgumentError{UsageOf("macro"), "macro needs a sub-command"};
  parsed.sub = given[0];
  parsed.args.assign(given.begin() + 1, given.end());
  const std::string& sub = parsed.sub;
  const std::vector<std::string>& args = parsed.args;
  if (sub == "list") {
    if (!args.empty()) return ArgumentError{kListUsage, "unexpected argument '" + args[0] + "'"};
    return std::nullopt;
  }
  if (sub == "show") {
    if (args.size() != 1) return ArgumentError{kShowUsage, "macro show takes one NAME or INDEX"};
    return std::nullopt;
  }
  if (sub == "add") return ParseAdd(parsed);
  if (sub == "delete") {
    if (args.size() != 1) return ArgumentError{kDeleteUsage, "macro delete takes one NAME or INDEX"};
    return std::nullopt;
  }
  if (sub == "rename") {
    if (args.size() != 2) return ArgumentError{kRenameUsage, "macro rename takes OLD and NEW"};
    std::string error;
    // The new name is checked here, before the library is loaded. Whether OLD exists can only be
    // found out later, in RunRename.
    const auto name = MacroName(args[1], error);
    if (!name) return ArgumentError{kRenameUsage, error};
    parsed.newName = *name;
    return std::nullopt;
  }
  return ArgumentError{UsageOf("macro"), "unknown macro sub-command '" + sub + "'"};
}

// Every change starts from the library in the list's order (a file written elsewhere may hold
// its records in another), and the keys that play a macro follow it wherever it moves.
MacroMoves BeginChange(HostState& state) {
  // Sized to the library as loaded and then handed to the sort and to every later change, so that
  // Commit receives the whole path of each macro. A change made without passing it on would leave
  // the keys pointing at old positions.
  MacroMoves moves(state.macros.MacroCount());
  SortMacros(state.macros, &moves);
  return moves;
}

// The macro at `index` as `macro list` showed it, after BeginChange sorted the library.
std::size_t AfterSort(const MacroMoves& moves, std::size_t index) {
  // If the sort took the macro from position 4 to position 1, index 4 gives 1. Without a recorded
  // new position the index is returned as it came. The index must be below the count the moves
  // were created with.
  return moves.NewPositions()[index].value_or(index);
}

// Saves the changed library together with its moves, and turns the outcome into an exit status.
// The callers print their own success line only when this returns kSuccess.
int Commit(const CommandContext& ctx, HostState& state, const MacroMoves& moves) {
  auto edit = std::make_unique<MacroLibraryEdit>();
  edit->library = state.macros;
  edit->moves = moves;
  const MacroCommitResult result = CommitMacroLibrary(*edit, state.keyNames, state.config, state.home);
  // Neither file has changed in this case, so running the same command again starts from the same
  // library.
  if (result.status == MacroCommitStatus::NothingWritten) {
    return Failure(ctx.io, "the macro change was not saved: " + result.problem +
                               "; run the command again once the folder can be written");
  }
  // Here the macro change itself is on disk and only the keymap lags behind, so the message does
  // not ask for the command to be repeated.
  if (result.status == MacroCommitStatus::KeymapPending) {
    return Failure(ctx.io, "MacroDefine.bin was written but keymap.bin was not: " + result.problem +
                               "; the next start of the program or of velmora-cli brings keymap.bin in step");
  }
  // Deleting a macro can leave keys with nothing to play. The commit lists those it reset, and
  // each is named so that the user knows the keyboard still has to be updated.
  for (const std::size_t key : result.keys.reset) {
    ctx.io.out << "key " << kKeys[key].label
               << " played a deleted macro: it has its own code again (apply sends it)\n";
  }
  return kSuccess;
}

void PrintMacro(std::ostream& out, const MacroView& view) {
  // The name is escaped because a control character in it could break the line layout.
  out << "index   " << view.index << "\nname    " << Printable(view.name) << "\nloop    "
      << (view.loop.loop ? "on, " + std::to_string(view.loop.count) + " times" : std::string("off")) << "\ndelays  "
      << (view.recordDelays ? "recorded" : "not recorded") << "\nsteps\n";
  for (const std::string& row : view.rows) out << "  " << row << "\n";
}

int RunList(const CommandContext& ctx) {
  const auto state = LoadHostState(ctx);
  if (!state) return kFailure;
  for (const MacroView& view : ViewOfMacros(state->macros, state->keyNames)) {
    ctx.io.out << view.index << " " << Printable(view.name) << "\n";
  }
  return kSuccess;
}

int RunShowMacro(const CommandContext& ctx, const MacroArguments& parsed) {
  const auto state = LoadHostState(ctx);
  if (!state) return kFailure;
  // The library is not sorted here, so an index means the same position that macro list printed.
  const auto index = FindMacro(state->macros, parsed.args[0]);
  if (!index) return BadArgument(ctx.io, kShowUsage, "no macro '" + parsed.args[0] + "'");
  PrintMacro(ctx.io.out, ViewOfMacro(state->macros, state->keyNames, *index));
  return kSuccess;
}

// The order matters: sort the library, create the macro, give it its name, and only then fill the
// record, because naming can move it.
int RunAdd(const CommandContext& ctx, const MacroArguments& parsed) {
  auto state = LoadHostState(ctx);
  if (!state) return kFailure;
  if (const int refused = RefuseWithoutConfiguration(ctx.io, *state)) return refused;
  MacroMoves moves = BeginChange(*state);
  // Empty when the library is full. The state changed so far is only in memory, so returning then
  // leaves the files as they were.
  auto position = NewMacro(state->macros, &moves);
  if (!position) return Failure(ctx.io, "the library already holds " + std::to_string(kMaxMacros) + " macros");
  // RenameMacro reports where the macro ended up, and that position replaces the one NewMacro
  // gave.
  if (parsed.name) position = RenameMacro(state->macros, *position, *parsed.name, &moves).position;
  // Taken after the rename, so that it refers to the macro's final position.
  MacroRecordRef record = state->macros.Record(*position);
  record.StoreSteps(parsed.steps);
  record.SetRecordDelays(parsed.delays);
  // Without --loop the setting is off with a count of 1, and --loop 5 gives on with 5. The limit
  // of 999 fits the 16-bit count.
  record.SetLoopCount(
      StoredLoopCount(LoopSetting{parsed.loop.has_value(), static_cast<std::uint16_t>(parsed.loop.value_or(1))}));
  if (const int status = Commit(ctx, *state, moves); status != kSuccess) return status;
  // The name is read from the record, so a macro added without NAME is shown under the name it has
  // in the library.
  ctx.io.out << "macro " << *position << " " << Printable(Utf16ToUtf8(record.Name())) << "\n";
  return kSuccess;
}

int RunDelete(const CommandContext& ctx, const MacroArguments& parsed) {
  auto state = LoadHostState(ctx);
  if (!state) return kFailure;
  if (const int refused = RefuseWithoutConfiguration(ctx.io, *state)) return refused;
  // Looked up before the sort, so that a typed index means the position the user saw in the list.
  const auto index = FindMacro(state->macros, parsed.args[0]);
  if (!index) return BadArgument(ctx.io, kDeleteUsage, "no macro '" + parsed.args[0] + "'");
  // Copied now, because after the sort and the deletion this index may belong to another macro.
  const std::string name = Utf16ToUtf8(state->macros.Record(*index).Name());
  MacroMoves moves = BeginChange(*state);
  DeleteMacro(state->macros, AfterSort(moves, *index), &moves);
  if (const int status = Commit(ctx, *state, moves); status != kSuccess) return status;
  // Prints the index from before the change, the one that matches the user's last listing.
  ctx.io.out << "deleted macro " << *index << " " << name << "\n";
  return kSuccess;
}

int RunRename(const CommandContext& ctx, const MacroArguments& parsed) {
  auto state = LoadHostState(ctx);
  if (!state) return kFailure;
  if (const int refused = RefuseWithoutConfiguration(ctx.io, *state)) return refused;
  const auto index = FindMacro(state->macros, parsed.args[0]);
  if (!index) return BadArgument(ctx.io, kRenameUsage, "no macro '" + parsed.args[0] + "'");
  MacroMoves moves = BeginChange(*state);
  // The index found above is from before the sort, so it has to go through AfterSort or another
  // macro could be renamed.
  const RenameMacroResult renamed = RenameMacro(state->macros, AfterSort(moves, *index), parsed.newName, &moves);
  if (const int status = Commit(ctx, *state, moves); status != kSuccess) return status;
  // Unlike delete, this prints the position after the change, since the new name may have moved
  // the macro.
  ctx.io.out << "macro " << renamed.position << " " << Utf16ToUtf8(renamed.name) << "\n";
  return kSuccess;
}

}  // namespace

std::optional<ArgumentError> CheckMacroArguments(std::span<const std::string> args) {
  // The parsed values are dropped and only the verdict is returned. RunMacro parses the same
  // arguments again for itself.
  MacroArguments parsed;
  return ParseMacroArguments(args, parsed);
}

int RunMacro(const CommandContext& ctx) {
  MacroArguments parsed;
  if (const auto bad = ParseMacroArguments(ctx.args, parsed)) return BadArgument(ctx.io, *bad);
  if (parsed.sub == "list") return RunList(ctx);
  if (parsed.sub == "show") return RunShowMacro(ctx, parsed);
  if (parsed.sub == "add") return RunAdd(ctx, parsed);
  if (parsed.sub == "delete") return RunDelete(ctx, parsed);
  // Only rename is left, because the parser has refused unknown words.
  return RunRename(ctx, parsed);
}

}  // namespace velmora::cli

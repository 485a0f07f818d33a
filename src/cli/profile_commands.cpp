// profile list | new | copy | save | load | delete | rename: the profile manager's operations on
// the Configure folder. The manager's file dialogs become --export and --import.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/command_table.h"
#include "cli/exit_status.h"
#include "cli/host_state.h"
#include "cli/printable.h"
#include "core/device/link_commands.h"
#include "core/model/configuration_guard.h"
#include "core/model/utf16.h"
#include "core/profile/profile_manager.h"
#include "core/profile/profile_names.h"
#include "core/profile/save_then_export.h"
#include "core/model/utf8_path.h"
#include "screens/profile_manager/profile_messages.h"

namespace velmora::cli {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kListUsage = "profile list";
constexpr std::string_view kNewUsage = "profile new";
constexpr std::string_view kCopyUsage = "profile copy NAME";
constexpr std::string_view kSaveUsage = "profile save NAME [--export FILE]";
constexpr std::string_view kLoadUsage = "profile load NAME [--import FILE]";
constexpr std::string_view kDeleteUsage = "profile delete NAME";
constexpr std::string_view kRenameUsage = "profile rename OLD NEW";

// What the profile manager would say, in the program's language, as one line.
std::string Message(ProfileMessage message) {
  std::string text = screens::ProfileMessageShown(message);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// The listed profile a name stands for.
std::optional<std::size_t> FindProfile(const ProfileManager& manager, std::string_view name) {
  // The name typed by the user goes through the same normalization as the wanted key of the
  // lookup. A name that cannot be normalized gives no index, so callers report it as a profile
  // that does not exist.
  const auto wanted = NormalizedProfileName(Utf8ToUtf16(name));
  if (!wanted) return std::nullopt;
  const auto& profiles = manager.Profiles();
  // An exact comparison, and the first match wins. The result is a position in the manager's
  // present list, so use it before an operation that may add, remove or reorder profiles.
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    if (profiles[i].name == *wanted) return i;
  }
  return std::nullopt;
}

// What the manager would have shown, on standard error, and the status that goes with it.
int Outcome(const CommandContext& ctx, const ProfileResult& result, std::string_view failure) {
  // Callers test the returned status as a truth value: zero lets them go on to print a name or
  // save the keymap, anything else ends the command.
  switch (result.status) {
    case ProfileStatus::Done:
    case ProfileStatus::Unchanged:
      // What went otherwise than asked (an empty profile loaded as the factory configuration).
      if (result.message != ProfileMessage::None) ctx.io.out << Message(result.message) << "\n";
      return kSuccess;
    case ProfileStatus::Refused:
      // The manager's own message takes precedence; the caller's failure text is used only when
      // the refusal came without one.
      if (result.message == ProfileMessage::None) return Failure(ctx.io, failure);
      return Failure(ctx.io, Message(result.message));
    case ProfileStatus::Failed:
      // The system's reason is appended to the caller's text, as in "could not write the profile
      // Game: disk full".
      if (!result.problem.empty()) return Failure(ctx.io, std::string(failure) + ": " + result.problem);
      return Failure(ctx.io, failure);
  }
  return kFailure;
}

// Splits "NAME [--option FILE]".
struct NameAndFile {
  std::string name;
  std::optional<fs::path> file;
};
std::optional<NameAndFile> ParseNameAndFile(std::span<const std::string> args, std::string_view option,
                                            std::string& error) {
  NameAndFile parsed;
  bool haveName = false;
  // The option and the NAME may come in either order: "--export out.bin Game" and "Game --export
  // out.bin" both give the name Game and the file out.bin.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == option) {
      // The option needs a further, non-empty argument. Whatever follows it is taken as the FILE,
      // even text that starts with dashes.
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = std::string(option) + " needs a FILE";
        return std::nullopt;
      }
      // The increment steps over the FILE, which would otherwise be read as the NAME on the next
      // turn. If the option is repeated, the last FILE wins.
      parsed.file = PathFromUtf8(args[++i]);
    } else if (!haveName) {
      // Anything but the expected option counts as the NAME, so "profile load Game --export x"
      // stops at '--export' as an unexpected argument.
      parsed.name = args[i];
      haveName = true;
    } else {
      error = "unexpected argument '" + args[i] + "'";
      return std::nullopt;
    }
  }
  if (!haveName) {
    error = "a profile NAME is needed";
    return std::nullopt;
  }
  return parsed;
}

// The command line of a profile sub-command, parsed before anything is read.
struct ProfileArguments {
  std::string sub;
  std::vector<std::string> args;  // after the sub-command
  NameAndFile nameAndFile;        // save and load
};

// Fills parsed and returns nothing when the arguments are good, else the usage line and the
// reason. It works on the text alone and opens no folder, which lets the check and the run share
// it.
std::optional<ArgumentError> ParseProfileArguments(std::span<const std::string> given, ProfileArguments& parsed) {
  if (given.empty()) return ArgumentError{UsageOf("profile"), "profile needs a sub-command"};
  parsed.sub = given[0];
  parsed.args.assign(given.begin() + 1, given.end());
  const std::string& sub = parsed.sub;
  // Compares the count after the sub-command: "rename A" has one argument where two are needed and
  // is refused. RunProfile indexes args[0] and args[1] without a further test because of this.
  const auto expectArgs = [&](std::string_view usage, std::size_t count) -> std::optional<ArgumentError> {
    if (parsed.args.size() == count) return std::nullopt;
    return ArgumentError{usage, "profile " + sub + " takes " + std::to_string(count) + " argument(s)"};
  };
  if (sub == "list") return expectArgs(kListUsage, 0);
  if (sub == "new") return expectArgs(kNewUsage, 0);
  if (sub == "copy") return expectArgs(kCopyUsage, 1);
  if (sub == "delete") return expectArgs(kDeleteUsage, 1);
  if (sub == "rename") return expectArgs(kRenameUsage, 2);
  if (sub == "save" || sub == "load") {
    const bool save = sub == "save";
    std::string error;
    // Each of the two accepts only its own option, --export for save and --import for load.
    const auto nameAndFile = ParseNameAndFile(parsed.args, save ? "--export" : "--import", error);
    if (!nameAndFile) return ArgumentError{save ? kSaveUsage : kLoadUsage, error};
    parsed.nameAndFile = *nameAndFile;
    return std::nullopt;
  }
  return ArgumentError{UsageOf("profile"), "unknown profile sub-command '" + sub + "'"};
}

}  // namespace

// Runs the parser that RunProfile uses and drops the result, so a line accepted here is not
// refused for its form later. Whether the profile exists is not checked.
std::optional<ArgumentError> CheckProfileArguments(std::span<const std::string> args) {
  ProfileArguments parsed;
  return ParseProfileArguments(args, parsed);
}

int RunProfile(const CommandContext& ctx) {
  ProfileArguments parsed;
  if (const auto bad = ParseProfileArguments(ctx.args, parsed)) return BadArgument(ctx.io, *bad);
  const std::string& sub = parsed.sub;
  const std::vector<std::string>& args = parsed.args;
  const fs::path folder = ProfileFolderOf(ctx.invocation.folders.data);
  const auto noSuchProfile = [&](std::string_view usage, const std::string& name) {
    return BadArgument(ctx.io, usage, "no profile named '" + name + "'");
  };

  // Listing ends before the code that changes profiles, and an empty list prints nothing and still
  // succeeds.
  if (sub == "list") {
    const ProfileManager manager(folder);
    for (const Profile& profile : manager.Profiles()) ctx.io.out << Printable(Utf16ToUtf8(profile.name)) << "\n";
    return kSuccess;
  }

  std::error_code ec;
  ProfileManager manager(folder);

  if (sub == "new") {
    // The overload with an error code does not throw: a folder that is missing or cannot be
    // examined gives false and ends here, before New is called.
    if (!fs::is_directory(folder, ec)) return Failure(ctx.io, "there is no profile folder " + PathToUtf8(folder));
    const ProfileResult result = manager.New();
    if (const int status = Outcome(ctx, result, "could not create a profile in " + PathToUtf8(folder)); status) {
      return status;
    }
    // The index refers to the list as it is after New, so the name is read from the manager again.
    // Printing it tells the user which name was chosen.
    if (result.index) ctx.io.out << Utf16ToUtf8(manager.Profiles()[*result.index].name) << "\n";
    return kSuccess;
  }
  if (sub == "copy") {
    const auto selected = FindProfile(manager, args[0]);
    if (!selected) return noSuchProfile(kCopyUsage, args[0]);
    const ProfileResult result = manager.Copy(selected);
    if (const int status = Outcome(ctx, result, "could not copy the profile (at most 6 are kept)"); status) {
      return status;
    }
    // This is the index of the copy, not the selected one, and it is looked up in the list as Copy
    // left it.
    if (result.index) ctx.io.out << Utf16ToUtf8(manager.Profiles()[*result.index].name) << "\n";
    return kSuccess;
  }
  if (sub == "delete") {
    const auto selected = FindProfile(manager, args[0]);
    if (!selected) return noSuchProfile(kDeleteUsage, args[0]);
    return Outcome(ctx, manager.Delete(selected), "could not delete the profile " + args[0]);
  }
  if (sub == "rename") {
    const auto selected = FindProfile(manager, args[0]);
    if (!selected) return noSuchProfile(kRenameUsage, args[0]);
    // The old name is resolved to an index here, while the new one is handed over as typed, and a
    // refusal by Rename is reported through Outcome.
    const ProfileResult result = manager.Rename(*selected, Utf8ToUtf16(args[1]));
    return Outcome(ctx, result, "could not rename the profile " + args[0]);
  }

  // save and load work on the live configuration.
  const bool save = sub == "save";
  const NameAndFile& named = parsed.nameAndFile;
  // The profile is looked up before the live configuration is loaded, so a mistyped name is
  // reported as a bad argument without reading the device image.
  const auto selected = FindProfile(manager, named.name);
  if (!selected) return noSuchProfile(save ? kSaveUsage : kLoadUsage, named.name);
  auto state = LoadHostState(ctx);
  if (!state) return kFailure;
  if (const int refused = RefuseWithoutConfiguration(ctx.io, *state)) return refused;
  // A reference into state, not a copy: what Load changes through it is what HandleHostReplaced
  // receives below.
  Configuration& config = state->config;

  if (save) {
    // Checked before anything is written: the export must not replace one of the program's files.
    if (named.file && manager.IsOwnDataFile(*named.file)) {
      return Failure(ctx.io, Message(ProfileMessage::ExportOverProgramFile) + "; nothing was written");
    }
    // The callback stands in for the export dialog. Without --export it returns no file. The
    // returned step tells which part the result belongs to, and so which failure text fits.
    const SaveThenExportResult saved =
        SaveThenExport(manager, selected, MayWriteConfiguration(state->stored), config.image, config.table,
                       [&] { return named.file; });
    switch (saved.step) {
      case SaveThenExportResult::Step::NothingRead: return RefuseWithoutConfiguration(ctx.io, *state);
      case SaveThenExportResult::Step::Save: return Outcome(ctx, saved.result, "could not write the profile " + named.name);
      case SaveThenExportResult::Step::Export: break;
    }
    // The file is dereferenced to build the text even when the outcome is success, so this line
    // relies on the export step being reported only when --export was given.
    return Outcome(ctx, saved.result, "could not write " + PathToUtf8(*named.file));
  }

  // Without --import the profile's own file is the source. The path is a copy, so the failure text
  // below can still name it whatever Load does to the list.
  const fs::path source = named.file.value_or(manager.Profiles()[*selected].file);
  const ProfileResult result = manager.Load(selected, source, config.image, config.table);
  // A failed or refused load returns here, before the step that saves the keymap. An empty profile
  // loaded with a message has status zero and goes on.
  if (const int status = Outcome(ctx, result, "could not load " + PathToUtf8(source)); status) return status;
  // Closing the manager: the image was replaced on the host (WM_DEVICE_SYNCED with lParam 1).
  const SyncedOutcome synced = HandleHostReplaced(config, state->home);
  // The load itself has succeeded by now, but the command still fails if its result could not be
  // stored in keymap.bin.
  if (!synced.keymapSaved) return Failure(ctx.io, "could not write keymap.bin: " + synced.saveProblem);
  return kSuccess;
}

}  // namespace velmora::cli

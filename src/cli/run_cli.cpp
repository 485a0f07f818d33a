#include "cli/run_cli.h"

#include <system_error>

#include "cli/command_table.h"
#include "cli/exit_status.h"
#include "cli/folder_access.h"
#include "cli/help_text.h"
#include "cli/invocation.h"
#include "cli/printable.h"
#include "cli/process_text.h"
#include "core/model/utf8_path.h"
#include "screens/program/language_choice.h"

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "1.0"
#endif

namespace velmora::cli {

CommandLine ParseCommandLine(std::span<const std::string> args, const Console& io) {
  CommandLine line;
  // Names and paths are stored and shown as given: text that is not UTF-8 would be changed on the
  // way, so it is refused before anything is touched.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (!IsValidUtf8(args[i])) {
      line.status = BadArgument(
          io, kGlobalUsage, "argument " + std::to_string(i + 1) + " is not valid UTF-8; give names and paths in UTF-8");
      return line;
    }
  }
  ParsedInvocation parsed = ParseInvocation(args);
  switch (parsed.kind) {
    case InvocationKind::Help:
      PrintHelp(io.out);
      line.status = kSuccess;
      return line;
    case InvocationKind::Version:
      io.out << "velmora-cli " << VELMORA_VERSION << "\n";
      line.status = kSuccess;
      return line;
    case InvocationKind::Bad:
      line.status = BadArgument(io, kGlobalUsage, parsed.error);
      return line;
    case InvocationKind::Run:
      break;
  }
  line.invocation = std::move(parsed.invocation);
  line.spec = FindCommand(line.invocation.command);
  if (line.spec == nullptr) line.status = BadArgument(io, kGlobalUsage, "unknown command " + line.invocation.command);
  return line;
}

int RunCli(std::span<const std::string> args, const std::filesystem::path& executableFolder, const Console& io,
           KeyboardTransport* transport) {
  CommandLine line = ParseCommandLine(args, io);
  if (line.status) return *line.status;
  Invocation& invocation = line.invocation;
  const CommandSpec* spec = line.spec;
  // A folder given with --home is used as it is; only the default data folder is created.
  std::error_code ec;
  if (invocation.homeOption && !std::filesystem::is_directory(*invocation.homeOption, ec)) {
    return BadArgument(io, kGlobalUsage, "no such folder: " + PathToUtf8(*invocation.homeOption));
  }
  const FolderResolution resolved =
      ResolveProgramFolders(FolderRequestFromEnvironment(executableFolder, invocation.homeOption));
  if (!resolved.folders) return Failure(io, resolved.error);
  invocation.folders = *resolved.folders;
  const DataFolderPreparation prepared = PrepareDataFolder(invocation.folders);
  if (!prepared.ok) return Failure(io, prepared.error + "; choose another folder with --home DIR");
  if (!prepared.error.empty()) io.err << "velmora-cli: " << prepared.error << "\n";
  // The program's language names functions and words what the windows would say, as they do.
  screens::UseProgramLanguage(invocation.language, invocation.folders.data, SystemLocale());
  const CommandContext ctx{invocation, io, invocation.args, transport};
  if (spec->locksDataFolderItself) return spec->run(ctx);
  const auto lock = TakeDataFolder(ctx);
  if (!lock) return kFailure;
  return spec->run(ctx);
}

}  // namespace velmora::cli

#include "cli/run_cli.h"

#include <system_error>

#include "cli/command_table.h"
#include "cli/exit_status.h"
#include "cli/folder_access.h"
#include "cli/help_text.h"
#include "cli/invocation.h"
#include "cli/printable.h"
#include "core/model/utf8_path.h"

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "1.0"
#endif

namespace velmora::cli {

int RunCli(std::span<const std::string> args, const std::filesystem::path& executableFolder, const Console& io,
           KeyboardTransport* transport) {
  // Names and paths are stored and shown as given: text that is not UTF-8 would be changed on the
  // way, so it is refused before anything is touched.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (!IsValidUtf8(args[i])) {
      return BadArgument(io, kGlobalUsage,
                         "argument " + std::to_string(i + 1) + " is not valid UTF-8; give names and paths in UTF-8");
    }
  }
  ParsedInvocation parsed = ParseInvocation(args);
  switch (parsed.kind) {
    case InvocationKind::Help:
      PrintHelp(io.out);
      return kSuccess;
    case InvocationKind::Version:
      io.out << "velmora-cli " << VELMORA_VERSION << "\n";
      return kSuccess;
    case InvocationKind::Bad:
      return BadArgument(io, kGlobalUsage, parsed.error);
    case InvocationKind::Run:
      break;
  }
  Invocation& invocation = parsed.invocation;
  const CommandSpec* spec = FindCommand(invocation.command);
  if (spec == nullptr) return BadArgument(io, kGlobalUsage, "unknown command " + invocation.command);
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
  const CommandContext ctx{invocation, io, invocation.args, transport};
  const auto lock = TakeDataFolder(ctx);
  if (!lock) return kFailure;
  return spec->run(ctx);
}

}  // namespace velmora::cli

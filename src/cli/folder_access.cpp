/*
 * Decides how strongly a command holds the data folder and takes the lock before its files are
 * touched. Every command first tries the writer's way, which also reports in `recovery` what
 * became of an interrupted macro change; only a reader that finds the folder in use falls back to
 * a shared lock. The caller has to keep the returned lock for as long as it uses the files.
 */
#include "cli/folder_access.h"

#include <string_view>

#include "cli/exit_status.h"
#include "core/model/data_folder.h"

namespace velmora::cli {

bool OnlyReads(const Invocation& invocation) {
  const std::string_view command = invocation.command;
  const std::string_view sub = invocation.args.empty() ? std::string_view() : std::string_view(invocation.args[0]);
  if (command == "show") return true;
  if (command == "macro") return sub == "list" || sub == "show";
  if (command == "profile") return sub == "list";
  // A command not named above counts as a writer, so a new one gets the stricter lock by default.
  return false;
}

std::optional<FolderLock> TakeDataFolder(const CommandContext& ctx) {
  const auto& home = ctx.invocation.folders.data;
  const bool reader = OnlyReads(ctx.invocation);
  // A reader that finds the folder free takes it whole, to finish what a killed run left behind.
  DataFolderRecovery recovery;
  std::optional<FolderLock> lock;
  lock.emplace(TakeDataFolderForWriting(home, reader ? std::chrono::milliseconds(0) : LockWaitFromEnvironment(),
                                        &recovery));
  if (reader && lock->status() == FolderLock::Status::InUse) {
    // Dropped first because emplace evaluates Acquire before it destroys the old lock object.
    lock.reset();
    lock.emplace(FolderLock::Acquire(home, LockMode::Shared, LockWaitFromEnvironment()));
  }
  if (lock->status() == FolderLock::Status::InUse) {
    Failure(ctx.io, lock->problem() + "; try again when it has finished");
    return std::nullopt;
  }
  if (recovery.macroCommitWaitsForConfiguration) {
    // `read` finishes it once the keyboard's configuration is stored (RunRead).
    if (ctx.invocation.command != "read") {
      ctx.io.err << "velmora-cli: a macro change that was cut short waits for a whole keymap.bin; nothing was "
                    "written; run `velmora-cli read` to take the keyboard's configuration, which finishes it\n";
    }
  } else if (!recovery.macroCommitFinished) {
    ctx.io.err << "velmora-cli: a macro change that was cut short could not be completed yet: the macro slots are "
                  "taken from MacroDefine.bin until keymap.bin can be written\n";
  }
  // A reader whose first try succeeded keeps that lock, not a shared one.
  return lock;
}

}  // namespace velmora::cli

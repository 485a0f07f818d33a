#include "cli/folder_access.h"

#include <cstdlib>
#include <string_view>

#include "cli/exit_status.h"
#include "core/model/data_folder.h"

namespace velmora::cli {

namespace {

std::chrono::milliseconds LockWait() {
  if (const char* text = std::getenv("VELMORA_LOCK_WAIT_MS"); text != nullptr && *text != '\0') {
    char* end = nullptr;
    const long ms = std::strtol(text, &end, 10);
    if (end && *end == '\0' && ms >= 0) return std::chrono::milliseconds(ms);
  }
  return kDefaultLockWait;
}

}  // namespace

bool OnlyReads(const Invocation& invocation) {
  const std::string_view command = invocation.command;
  const std::string_view sub = invocation.args.empty() ? std::string_view() : std::string_view(invocation.args[0]);
  if (command == "show") return true;
  if (command == "macro") return sub == "list" || sub == "show";
  if (command == "profile") return sub == "list";
  return false;
}

std::optional<FolderLock> TakeDataFolder(const CommandContext& ctx) {
  const auto& home = ctx.invocation.folders.data;
  const bool reader = OnlyReads(ctx.invocation);
  // A reader that finds the folder free takes it whole, to finish what a killed run left behind.
  std::optional<FolderLock> lock;
  lock.emplace(FolderLock::Acquire(home, LockMode::Exclusive, reader ? std::chrono::milliseconds(0) : LockWait()));
  const bool exclusive = lock->held();
  if (reader && lock->status() == FolderLock::Status::InUse) {
    lock.reset();
    lock.emplace(FolderLock::Acquire(home, LockMode::Shared, LockWait()));
  }
  if (lock->status() == FolderLock::Status::InUse) {
    Failure(ctx.io, lock->problem() + "; try again when it has finished");
    return std::nullopt;
  }
  if (exclusive && !RecoverDataFolder(home).macroCommitFinished) {
    ctx.io.err << "velmora-cli: a macro change that was cut short could not be completed yet: the macro slots are "
                  "taken from MacroDefine.bin until keymap.bin can be written\n";
  }
  return lock;
}

}  // namespace velmora::cli

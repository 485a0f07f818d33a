#pragma once
// How a command takes the data folder: commands that write it hold its lock exclusively for their
// whole read-modify-write and first finish what a killed run left behind; commands that only read
// hold it shared, so that they never see a macro commit half done.
#include <optional>

#include "cli/command_context.h"
#include "core/model/folder_lock.h"

namespace velmora::cli {

// True for the commands that only read the data folder (show, macro list/show, profile list).
bool OnlyReads(const Invocation& invocation);

// The lock for the command, or nothing when the folder is in use (the message is printed; the
// command must end with kFailure). The wait is kDefaultLockWait, or VELMORA_LOCK_WAIT_MS.
std::optional<FolderLock> TakeDataFolder(const CommandContext& ctx);

}  // namespace velmora::cli

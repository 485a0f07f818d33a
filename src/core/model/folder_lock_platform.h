#pragma once
// The system's side of FolderLock (folder_lock_posix.cpp, folder_lock_windows.cpp); the
// in-process bookkeeping and the wait are in folder_lock.cpp. Not for use elsewhere.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/model/folder_lock.h"

namespace velmora::folder_lock_detail {

// What the system locks for a folder: a descriptor or a handle.
using LockTarget = std::intptr_t;

// Opens what is locked for the folder; nothing when the folder cannot be opened.
std::optional<LockTarget> OpenLockTarget(const std::filesystem::path& folder);

enum class TryResult { Locked, Busy, Failed };
TryResult TryLock(LockTarget target, LockMode mode);

// Called once the lock is held: leaves word of who holds it where HolderOf can find it, on a
// system that does not tell by itself.
void NoteHolder(LockTarget target);

// "velmora-cli (pid 1234)", or "another program" when the holder cannot be named.
std::string HolderOf(LockTarget target);

// Closes the target, which releases the lock.
void CloseLockTarget(LockTarget target);

}  // namespace velmora::folder_lock_detail

#pragma once
// One writer at a time in the data folder: an advisory lock (flock) on the folder itself on Linux,
// so nothing is created in it; on Windows a lock (LockFileEx) on the hidden file .velmora-lock in
// it. Every command that writes the folder holds it exclusively for its whole
// read-modify-write; readers hold it shared while they read. The lock ends with the process, so a
// killed program never leaves the folder locked. Within one process the lock is re-entrant: a
// save that locks the folder inside a command that already holds it goes straight on.
#include <chrono>
#include <filesystem>
#include <string>

namespace velmora {

inline constexpr std::chrono::milliseconds kDefaultLockWait{5000};

// The longest wait for the lock; longer ones (VELMORA_LOCK_WAIT_MS or a caller's) are cut to it.
inline constexpr std::chrono::milliseconds kLongestLockWait{24LL * 60 * 60 * 1000};

// How long a writer waits for the lock: kDefaultLockWait, or VELMORA_LOCK_WAIT_MS when that holds
// a number of milliseconds (at most kLongestLockWait).
std::chrono::milliseconds LockWaitFromEnvironment();

// The file that carries the lock where a folder itself cannot be locked (Windows). It stays in the
// folder and holds no data of the program's.
inline constexpr char kFolderLockFileName[] = ".velmora-lock";

enum class LockMode { Exclusive, Shared };

class FolderLock {
 public:
  enum class Status {
    Held,         // this process holds the lock until the object goes
    InUse,        // another process held it for the whole wait; `problem` names it
    Unavailable,  // the folder could not be opened (it is missing or cannot be read): nothing
                  // to guard, since nothing can be written there either
  };

  // Waits up to `wait` for the lock.
  static FolderLock Acquire(const std::filesystem::path& folder, LockMode mode,
                            std::chrono::milliseconds wait = LockWaitFromEnvironment());

  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&&) = delete;
  FolderLock(const FolderLock&) = delete;
  ~FolderLock();

  Status status() const { return status_; }
  bool held() const { return status_ == Status::Held; }
  // For InUse: "the configuration is in use by velmora-cli (pid 1234)".
  const std::string& problem() const { return problem_; }

 private:
  FolderLock(Status status, std::string key, std::string problem);
  Status status_;
  std::string key_;  // the registry entry this object counts in (Held only)
  std::string problem_;
};

}  // namespace velmora

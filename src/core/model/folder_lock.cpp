// FolderLock's bookkeeping within the process and its wait; the system's locks are in
// folder_lock_posix.cpp and folder_lock_windows.cpp.
#include "core/model/folder_lock.h"

#include <algorithm>

#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

#include "core/model/folder_lock_platform.h"
#include "core/model/utf8_path.h"

namespace velmora {

namespace fs = std::filesystem;
using namespace folder_lock_detail;

namespace {

// One open lock target, shared by the FolderLock objects counted in it. The entry exists only
// while the count is at least 1.
struct Entry {
  LockTarget target = 0;
  int count = 0;
};

struct Registry {
  std::mutex mutex;
  std::map<std::string, Entry> entries;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// Makes different spellings of a folder, such as a relative and an absolute path, meet in one
// registry entry. When the path cannot be resolved, it is used as given.
fs::path CanonicalOf(const fs::path& folder) {
  std::error_code ec;
  const fs::path canonical = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  return ec ? folder : canonical;
}

}  // namespace

std::chrono::milliseconds LockWaitFromEnvironment() {
  if (const char* text = std::getenv("VELMORA_LOCK_WAIT_MS"); text != nullptr && *text != '\0') {
    char* end = nullptr;
    // strtol gives its largest value for a number too large for it, which the clamp then takes.
    const long long ms = std::strtoll(text, &end, 10);
    // The whole text must be a number: "250" gives 250 ms, while "250ms" stops at the m and falls
    // back to the default, as a negative number does. Zero is accepted.
    if (end && *end == '\0' && ms >= 0) return std::min(std::chrono::milliseconds(ms), kLongestLockWait);
  }
  return kDefaultLockWait;
}

FolderLock::FolderLock(Status status, std::string key, std::string problem)
    : status_(status), key_(std::move(key)), problem_(std::move(problem)) {}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : status_(other.status_), key_(std::move(other.key_)), problem_(std::move(other.problem_)) {
  // Ownership of one count has moved, so the emptied object's destructor must not give it back a
  // second time.
  other.status_ = Status::Unavailable;
}

FolderLock::~FolderLock() {
  if (status_ != Status::Held) return;
  Registry& registry = TheRegistry();
  std::lock_guard guard(registry.mutex);
  const auto it = registry.entries.find(key_);
  if (it == registry.entries.end()) return;
  // With two objects on a folder, the first to go leaves 1 and the lock stays; the second reaches
  // 0 and closes the target.
  if (--it->second.count == 0) {
    CloseLockTarget(it->second.target);  // releases the lock
    registry.entries.erase(it);
  }
}

FolderLock FolderLock::Acquire(const fs::path& folder, LockMode mode, std::chrono::milliseconds wait) {
  Registry& registry = TheRegistry();
  const fs::path canonical = CanonicalOf(folder);
  const std::string key = PathToUtf8(canonical);
  {
    std::lock_guard guard(registry.mutex);
    const auto it = registry.entries.find(key);
    if (it != registry.entries.end()) {
      // A newly opened target would compete with the lock this process already has, so a nested
      // call just joins the entry.
      ++it->second.count;
      return FolderLock(Status::Held, key, {});
    }
  }

  const auto target = OpenLockTarget(canonical);
  if (!target) return FolderLock(Status::Unavailable, {}, {});

  // A wait beyond the longest would overflow the clock's arithmetic.
  const auto deadline = std::chrono::steady_clock::now() + std::clamp(wait, std::chrono::milliseconds(0), kLongestLockWait);
  for (;;) {
    const TryResult result = TryLock(*target, mode);
    if (result == TryResult::Locked) break;
    if (result == TryResult::Failed) {
      CloseLockTarget(*target);
      return FolderLock(Status::Unavailable, {}, {});
    }
    // Checked after the try, so a wait of zero still gets one attempt.
    if (std::chrono::steady_clock::now() >= deadline) {
      // The holder is looked up through the target, so this must come before the close.
      std::string problem = "the configuration is in use by " + HolderOf(*target);
      CloseLockTarget(*target);
      return FolderLock(Status::InUse, {}, std::move(problem));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  NoteHolder(*target);

  std::lock_guard guard(registry.mutex);
  registry.entries[key] = Entry{*target, 1};
  return FolderLock(Status::Held, key, {});
}

}  // namespace velmora

#include "core/model/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <mutex>
#include <thread>

#include "core/model/utf8_path.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

struct Entry {
  int fd = -1;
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

std::string KeyOf(const fs::path& folder) {
  std::error_code ec;
  const fs::path canonical = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  return PathToUtf8(ec ? folder : canonical);
}

// "velmora-cli (pid 1234)": the process the kernel lists as holding a lock on the folder.
std::string HolderOf(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) == 0) {
    char id[64];
    std::snprintf(id, sizeof(id), "%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
      // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; blocked waiters are marked "->".
      std::istringstream fields(line);
      std::string number, kind, advisory, access, pid, device;
      fields >> number >> kind;
      if (kind == "->") continue;
      fields >> advisory >> access >> pid >> device;
      if (kind != "FLOCK" || device != id) continue;
      std::ifstream commFile("/proc/" + pid + "/comm");
      std::string comm;
      std::getline(commFile, comm);
      return (comm.empty() ? std::string("another program") : comm) + " (pid " + pid + ")";
    }
  }
  return "another program";
}

}  // namespace

std::chrono::milliseconds LockWaitFromEnvironment() {
  if (const char* text = std::getenv("VELMORA_LOCK_WAIT_MS"); text != nullptr && *text != '\0') {
    char* end = nullptr;
    const long ms = std::strtol(text, &end, 10);
    if (end && *end == '\0' && ms >= 0) return std::chrono::milliseconds(ms);
  }
  return kDefaultLockWait;
}

FolderLock::FolderLock(Status status, std::string key, std::string problem)
    : status_(status), key_(std::move(key)), problem_(std::move(problem)) {}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : status_(other.status_), key_(std::move(other.key_)), problem_(std::move(other.problem_)) {
  other.status_ = Status::Unavailable;
}

FolderLock::~FolderLock() {
  if (status_ != Status::Held) return;
  Registry& registry = TheRegistry();
  std::lock_guard guard(registry.mutex);
  const auto it = registry.entries.find(key_);
  if (it == registry.entries.end()) return;
  if (--it->second.count == 0) {
    ::close(it->second.fd);  // releases the flock
    registry.entries.erase(it);
  }
}

FolderLock FolderLock::Acquire(const fs::path& folder, LockMode mode, std::chrono::milliseconds wait) {
  Registry& registry = TheRegistry();
  const std::string key = KeyOf(folder);
  {
    std::lock_guard guard(registry.mutex);
    const auto it = registry.entries.find(key);
    if (it != registry.entries.end()) {
      ++it->second.count;
      return FolderLock(Status::Held, key, {});
    }
  }

  // The lock is on the folder itself: nothing is created in it.
  const int fd = ::open(key.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return FolderLock(Status::Unavailable, {}, {});

  const int operation = (mode == LockMode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (::flock(fd, operation) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) {
      ::close(fd);
      return FolderLock(Status::Unavailable, {}, {});
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      std::string problem = "the configuration is in use by " + HolderOf(fd);
      ::close(fd);
      return FolderLock(Status::InUse, {}, std::move(problem));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

  std::lock_guard guard(registry.mutex);
  registry.entries[key] = Entry{fd, 1};
  return FolderLock(Status::Held, key, {});
}

}  // namespace velmora

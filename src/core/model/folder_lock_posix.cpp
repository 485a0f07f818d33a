// FolderLock on Linux: flock on the folder itself, so nothing is created in it. The kernel lists
// the holders in /proc/locks.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/model/folder_lock_platform.h"

namespace velmora::folder_lock_detail {

std::optional<LockTarget> OpenLockTarget(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  return fd;
}

TryResult TryLock(LockTarget target, LockMode mode) {
  const int operation = (mode == LockMode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
  if (::flock(static_cast<int>(target), operation) == 0) return TryResult::Locked;
  return errno == EWOULDBLOCK || errno == EINTR ? TryResult::Busy : TryResult::Failed;
}

void NoteHolder(LockTarget) {}

// "velmora-cli (pid 1234)": the process the kernel lists as holding a lock on the folder.
std::string HolderOf(LockTarget target) {
  struct stat st {};
  if (::fstat(static_cast<int>(target), &st) == 0) {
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

void CloseLockTarget(LockTarget target) { ::close(static_cast<int>(target)); }

}  // namespace velmora::folder_lock_detail

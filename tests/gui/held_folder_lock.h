#pragma once
// The data folder's lock taken on a descriptor of the test's own: a second holder of the folder,
// as velmora-cli is while it runs. Released when the object goes.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

namespace velmora::gui::testing {

class HeldFolderLock {
 public:
  explicit HeldFolderLock(const std::filesystem::path& folder)
      : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~HeldFolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  HeldFolderLock(const HeldFolderLock&) = delete;
  HeldFolderLock& operator=(const HeldFolderLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_;
};

}  // namespace velmora::gui::testing

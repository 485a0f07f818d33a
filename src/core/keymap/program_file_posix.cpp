#include <sys/stat.h>
#include <unistd.h>

#include "core/keymap/program_file.h"

namespace velmora {

bool IsProgramFile(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  // access() answers for this user (root may run a file only when some execute bit is set).
  return ::access(path.c_str(), X_OK) == 0;
}

}  // namespace velmora

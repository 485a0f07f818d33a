/*
 * Asks the system about the running process; a /proc link that cannot be read gives nullopt
 * instead of an exception.
 */
#include "core/model/this_process.h"

#include <unistd.h>

#include <system_error>

namespace velmora {

unsigned long ThisProcessId() { return static_cast<unsigned long>(::getpid()); }

std::optional<std::filesystem::path> ThisExecutable() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) return std::nullopt;
  return self;
}

}  // namespace velmora

// The folder request of a process on Linux: the XDG base directories and access(2).
#include <unistd.h>

#include <cstdlib>

#include "core/model/program_folders.h"

namespace velmora {

namespace {

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

bool FolderIsWritable(const std::filesystem::path& folder) { return ::access(folder.c_str(), W_OK | X_OK) == 0; }

}  // namespace

FolderRequest FolderRequestFromEnvironment(const std::filesystem::path& executableFolder,
                                           std::optional<std::filesystem::path> home) {
  FolderRequest request;
  request.executableFolder = executableFolder;
  request.home = std::move(home);
  request.xdgDataHome = EnvironmentValue("XDG_DATA_HOME");
  request.userHome = EnvironmentValue("HOME");
  request.writable = FolderIsWritable;
  return request;
}

}  // namespace velmora

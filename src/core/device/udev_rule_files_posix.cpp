/*
 * Looks for the rule file in a fixed list of folders below the root and returns the regular files
 * it finds, in list order, each with its folder's flag.
 */
#include <system_error>

#include "core/device/udev_rule_files.h"

namespace velmora {

bool SystemHasUdev() { return true; }

std::vector<UdevRuleFile> FindUdevRuleFiles(const std::string& fileName, const std::filesystem::path& root) {
  struct Folder {
    const char* path;
    bool readByUdev;
  };
  // The paths are relative because appending an absolute path would replace the root.
  static constexpr Folder kFolders[] = {
      {"etc/udev/rules.d", true},
      {"run/udev/rules.d", true},
      {"usr/lib/udev/rules.d", true},
      {"lib/udev/rules.d", true},
      {"usr/local/lib/udev/rules.d", false},
  };
  std::vector<UdevRuleFile> found;
  std::error_code ec;
  for (const Folder& folder : kFolders) {
    const std::filesystem::path file = root / folder.path / fileName;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    // /lib is often a link to /usr/lib: the same file is listed once.
    bool seen = false;
    // For a file reachable through two folders, the earlier folder's flag stands.
    for (const UdevRuleFile& earlier : found) seen = seen || std::filesystem::equivalent(earlier.file, file, ec);
    if (!seen) found.push_back({file, folder.readByUdev});
  }
  return found;
}

}  // namespace velmora

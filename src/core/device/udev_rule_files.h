#pragma once
// Where a udev rule file of the given name is installed (Linux): the folders udev reads rules
// from, and the installed copy's own lib/udev/rules.d under /usr/local, which udev does not read.
// Elsewhere there is no udev and nothing is found. udev_rule_files_posix.cpp and
// udev_rule_files_windows.cpp are the platform halves.
#include <filesystem>
#include <string>
#include <vector>

namespace velmora {

struct UdevRuleFile {
  std::filesystem::path file;
  bool readByUdev = false;  // it lies in a folder udev reads rules from
};

// Whether this system gives device access through udev rules (Linux).
bool SystemHasUdev();

// `root` is "/" but for tests.
std::vector<UdevRuleFile> FindUdevRuleFiles(const std::string& fileName,
                                            const std::filesystem::path& root = "/");

}  // namespace velmora

/*
 * There is no udev here, so both answers are fixed: false and an empty list.
 */
#include "core/device/udev_rule_files.h"

namespace velmora {

bool SystemHasUdev() { return false; }

std::vector<UdevRuleFile> FindUdevRuleFiles(const std::string&, const std::filesystem::path&) { return {}; }

}  // namespace velmora

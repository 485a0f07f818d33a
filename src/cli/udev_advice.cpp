/*
 * Puts together the shell lines that install and reload the udev rule, as text; nothing here runs
 * them.
 */
#include "cli/udev_advice.h"

#include "cli/udev_rule.h"

namespace velmora::cli {

std::string UdevRuleInstallLine() {
  return std::string("echo '") + kUdevRule + "' | sudo tee /etc/udev/rules.d/" + kUdevRuleFileName;
}

std::string UdevReloadLine() { return "sudo udevadm control --reload-rules && sudo udevadm trigger"; }

}  // namespace velmora::cli

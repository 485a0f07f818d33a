#pragma once
// How a user installs the udev rule that gives them access to the keyboard's hidraw nodes.
#include <string>

namespace velmora::cli {

// "echo '<rule>' | sudo tee /etc/udev/rules.d/60-velmora.rules"
std::string UdevRuleInstallLine();
// "sudo udevadm control --reload-rules && sudo udevadm trigger"
std::string UdevReloadLine();

}  // namespace velmora::cli

#pragma once
// The profile manager's messages, in the program's language, for the refusals and failures the
// core's profile operations report.
#include <string>

#include "core/profile/profile_manager.h"

namespace velmora::screens {

// Empty for ProfileMessage::None.
std::string ProfileMessageShown(ProfileMessage message);

}  // namespace velmora::screens

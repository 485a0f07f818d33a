#pragma once
// The firmware update offer of the screens (screens/program/firmware_check.h), asked through the
// window's prompts.
#include <filesystem>

#include "core/device/update_program.h"
#include "core/keymap/launcher.h"
#include "core/model/configuration.h"
#include "gui/qt/ui/main_window_prompts.h"
#include "screens/program/firmware_check.h"

namespace velmora::gui {

using screens::FirmwareCheckOutcome;

// The version check at the end of a keyboard read (config.deviceVersion against
// config.expectedVersion).
FirmwareCheckOutcome RunFirmwareCheck(const Configuration& config, const UserPrompts& prompts, Launcher& launcher,
                                      const std::filesystem::path& programFolder);

}  // namespace velmora::gui

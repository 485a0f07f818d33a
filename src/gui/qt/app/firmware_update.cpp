/*
 * Adapts the window's prompts to the form the shared firmware check takes and returns that check's
 * outcome unchanged.
 */
#include "gui/qt/app/firmware_update.h"

namespace velmora::gui {

FirmwareCheckOutcome RunFirmwareCheck(const Configuration& config, const UserPrompts& prompts, Launcher& launcher,
                                      const std::filesystem::path& programFolder) {
  return screens::RunFirmwareCheck(config, ScreenPrompts(prompts), launcher, programFolder);
}

}  // namespace velmora::gui

/*
 * Compares versions, asks, then launches, and each way the check can end has its own outcome.
 */
#include "screens/program/firmware_check.h"

#include "core/device/link_commands.h"
#include "core/device/update_program.h"
#include "screens/text/texts.h"

namespace velmora::screens {

FirmwareCheckOutcome RunFirmwareCheck(const Configuration& config, const Prompts& prompts, Launcher& launcher,
                                      const std::filesystem::path& programFolder) {
  if (!NeedsFirmwareUpdate(config.deviceVersion, config.expectedVersion)) return FirmwareCheckOutcome::UpToDate;
  if (!prompts.AskOkCancel(Text("firmware.caption"), Text("firmware.question"))) return FirmwareCheckOutcome::Declined;
  // Reached only after OK, so a missing update program is noticed only once the user has agreed to
  // the update.
  return StartUpdateProgram(launcher, programFolder) ? FirmwareCheckOutcome::UpdateStarted
                                                     : FirmwareCheckOutcome::UpdateMissing;
}

}  // namespace velmora::screens

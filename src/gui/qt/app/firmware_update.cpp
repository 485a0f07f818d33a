#include "gui/qt/app/firmware_update.h"

#include "core/device/link_commands.h"

namespace velmora::gui {

FirmwareCheckOutcome RunFirmwareCheck(const Configuration& config, const UserPrompts& prompts, Launcher& launcher,
                                      const std::filesystem::path& programFolder) {
  if (!NeedsFirmwareUpdate(config.deviceVersion, config.expectedVersion)) return FirmwareCheckOutcome::UpToDate;
  const bool ok = prompts.askOkCancel &&
                  prompts.askOkCancel(QString::fromUtf8(kUpdateCaption), QString::fromUtf8(kUpdateQuestion));
  if (!ok) return FirmwareCheckOutcome::Declined;
  return StartUpdateProgram(launcher, programFolder) ? FirmwareCheckOutcome::UpdateStarted
                                                     : FirmwareCheckOutcome::UpdateMissing;
}

}  // namespace velmora::gui

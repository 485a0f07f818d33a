#pragma once
// The firmware update offer: after each full read of the keyboard, a keyboard older than the
// version this release expects leads to the question captioned Text("firmware.caption") ("固件更新"
// in Chinese); on OK the update program that ships beside the executable is started and left to run
// on its own.
#include <filesystem>

#include "core/keymap/launcher.h"
#include "core/model/configuration.h"
#include "screens/prompts.h"

namespace velmora::screens {

enum class FirmwareCheckOutcome {
  UpToDate,       // the keyboard is as new as expected, or newer: nothing asked
  Declined,       // asked, the user chose Cancel (the next full read asks again)
  UpdateStarted,  // asked, OK, the update program started
  UpdateMissing,  // asked, OK, but there is no update program to start
};

// The version check at the end of a keyboard read (config.deviceVersion against
// config.expectedVersion).
FirmwareCheckOutcome RunFirmwareCheck(const Configuration& config, const Prompts& prompts, Launcher& launcher,
                                      const std::filesystem::path& programFolder);

}  // namespace velmora::screens

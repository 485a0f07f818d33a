#pragma once
// The profile manager's save: the configuration held goes into the selected profile and then,
// when the user names a file, into that file too. One operation for the window's button and
// `velmora-cli profile save [--export FILE]`; each only puts the result into words.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>

#include "core/model/device_image.h"
#include "core/model/key_action.h"
#include "core/profile/profile_manager.h"

namespace velmora {

struct SaveThenExportResult {
  enum class Step : std::uint8_t {
    NothingRead,  // refused before anything was written: no whole configuration was ever read
    Save,         // `result` is the save's: refused or failed, or done with no file named
    Export,       // the profile was saved; `result` is the export's
  };
  Step step = Step::Save;
  ProfileResult result;
};

// `configurationWhole`: the program holds a whole configuration (see configuration_guard.h).
// `chooseExportFile` is asked for the file only once the profile was written; nothing means no
// export. An export onto one of the program's own files is refused (ExportOverProgramFile), the
// profile staying saved.
SaveThenExportResult SaveThenExport(ProfileManager& manager, std::optional<std::size_t> selected,
                                    bool configurationWhole, const DeviceImage& image, const KeyActionTable& table,
                                    const std::function<std::optional<std::filesystem::path>()>& chooseExportFile);

}  // namespace velmora

#pragma once
// The file dialogs of the profile manager's export (Save) and import (Load): .bin files, starting
// in the user's home folder. They run their own modal loop, so the dialog asks through this seam:
// the program shows the platform's file dialogs, tests answer at once.
#include <filesystem>
#include <functional>
#include <optional>

class QWidget;

namespace velmora::gui {

struct ProfileFileDialogs {
  // The file to export to, or nothing when the user cancelled.
  std::function<std::optional<std::filesystem::path>()> chooseExportFile;
  // The file to import from, or nothing when the user cancelled.
  std::function<std::optional<std::filesystem::path>()> chooseImportFile;
};

// The platform's save and open dialogs owned by parent, filtered to "bin Files(*.bin)" with the
// default suffix .bin, starting in the user's home folder.
ProfileFileDialogs PlatformProfileFileDialogs(QWidget* parent);

}  // namespace velmora::gui

/*
 * Turns the screen's description of a chooser into one system file dialog and the dialog's answer
 * into a path.
 */
#include "gui/win32/profile_file_chooser.h"

#include <string>

#include "gui/win32/file_name_dialog.h"
#include "gui/win32/wide_text.h"

namespace velmora::win32 {

std::optional<std::filesystem::path> ChooseProfileFile(HWND owner, const screens::ProfileFileChooser& chooser) {
  const std::wstring pattern = Wide(screens::kProfileFilePattern);
  const std::wstring file =
      ChooseFileName(owner, {Wide(screens::kProfileFileTypeName) + L"(" + pattern + L")", pattern,
                             Wide(screens::kProfileFileExtension), Wide(screens::Text(chooser.title)), chooser.opens});
  // An empty name means no file was chosen; returned as a path, it would look like a choice.
  if (file.empty()) return std::nullopt;
  return std::filesystem::path(file);
}

}  // namespace velmora::win32

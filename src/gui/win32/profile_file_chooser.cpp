#include "gui/win32/profile_file_chooser.h"

#include <commdlg.h>

#include <cstdlib>
#include <string>

#include "gui/win32/wide_text.h"

namespace velmora::win32 {

std::optional<std::filesystem::path> ChooseProfileFile(HWND owner, const screens::ProfileFileChooser& chooser) {
  // "bin Files(*.bin)\0*.bin\0\0": the shown name, then the pattern.
  const std::wstring pattern = Wide(screens::kProfileFilePattern);
  std::wstring filter = Wide(screens::kProfileFileTypeName) + L"(" + pattern + L")";
  filter.push_back(L'\0');
  filter += pattern;
  filter.push_back(L'\0');
  const std::wstring title = Wide(screens::Text(chooser.title));
  const std::wstring extension = Wide(screens::kProfileFileExtension);
  const wchar_t* home = _wgetenv(L"USERPROFILE");

  std::wstring file(MAX_PATH * 4, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = home;
  dialog.lpstrTitle = title.c_str();
  dialog.lpstrDefExt = extension.c_str();
  dialog.Flags = OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER |
                 (chooser.opens ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
  const BOOL chosen = chooser.opens ? GetOpenFileNameW(&dialog) : GetSaveFileNameW(&dialog);
  if (!chosen) return std::nullopt;
  file.resize(file.find(L'\0'));
  if (file.empty()) return std::nullopt;
  return std::filesystem::path(file);
}

}  // namespace velmora::win32

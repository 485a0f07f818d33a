/*
 * Fills one parameter block for either system dialog and returns the path picked; the request's
 * opens flag selects the dialog and its file check.
 */
#include "gui/win32/file_name_dialog.h"

#include <commdlg.h>

#include <cstdlib>

namespace velmora::win32 {

std::wstring ChooseFileName(HWND owner, const FileNameRequest& request) {
  // "bin Files(*.bin)\0*.bin\0\0": the shown name, then the pattern.
  std::wstring filter = request.filter;
  filter.push_back(L'\0');
  filter += request.pattern;
  // This null ends the pattern; the one c_str() adds behind it closes the list.
  filter.push_back(L'\0');
  // Room for 1040 characters, all null, so the name field starts empty.
  std::wstring file(MAX_PATH * 4, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = _wgetenv(L"USERPROFILE");
  dialog.lpstrTitle = request.title.empty() ? nullptr : request.title.c_str();
  dialog.lpstrDefExt = request.extension.c_str();
  dialog.Flags = OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER |
                 (request.opens ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
  const BOOL chosen = request.opens ? GetOpenFileNameW(&dialog) : GetSaveFileNameW(&dialog);
  // Zero means cancelled or failed; both give an empty result.
  if (!chosen) return {};
  // Cuts the buffer at the path's terminator, otherwise the result would keep its full length.
  file.resize(file.find(L'\0'));
  return file;
}

}  // namespace velmora::win32

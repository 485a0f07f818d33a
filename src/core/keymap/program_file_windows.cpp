/*
 * Accepts a path as a program when it names a regular file with the extension .exe in upper or
 * lower case.
 */
#include <cwctype>
#include <system_error>

#include "core/keymap/program_file.h"

namespace velmora {

bool IsProgramFile(const std::filesystem::path& path) {
  // Makes a failed query return false instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::wstring extension = path.extension().wstring();
  for (wchar_t& c : extension) c = static_cast<wchar_t>(std::towlower(c));
  return extension == L".exe";
}

}  // namespace velmora

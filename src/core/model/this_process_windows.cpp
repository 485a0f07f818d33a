#include "core/model/this_process.h"

#include <windows.h>

#include <string>

#include "core/model/utf16.h"

namespace velmora {

unsigned long ThisProcessId() { return static_cast<unsigned long>(::GetCurrentProcessId()); }

std::optional<std::filesystem::path> ThisExecutable() {
  // The module file name is cut to the buffer without an error on older systems: grow the buffer
  // until the name fits with room to spare.
  std::wstring name(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 8; ++attempt) {
    const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return std::nullopt;
    if (length < name.size() - 1) {
      name.resize(length);
      return std::filesystem::path(name);
    }
    name.resize(name.size() * 2);
  }
  return std::nullopt;
}

std::string UserInterfaceLocale() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  if (::LCIDToLocaleName(MAKELCID(::GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0) == 0) {
    return {};
  }
  return Utf16ToUtf8(reinterpret_cast<const char16_t*>(name));
}

}  // namespace velmora

// The folder request of a process on Windows. The user's own data folder is under %APPDATA% (it
// takes the place of XDG_DATA_HOME); a folder is writable when a file can be created in it, since
// its attributes do not tell (Program Files is not marked read-only, yet users cannot write there).
#include <windows.h>

#include <string>

#include "core/model/program_folders.h"
#include "core/model/this_process.h"
#include "core/model/utf16.h"

namespace velmora {

namespace {

std::string EnvironmentValue(const wchar_t* name) {
  const DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return {};
  std::wstring value(size, L'\0');
  const DWORD length = ::GetEnvironmentVariableW(name, value.data(), size);
  if (length == 0 || length >= size) return {};
  value.resize(length);
  return Utf16ToUtf8(std::u16string(value.begin(), value.end()));
}

bool FolderIsWritable(const std::filesystem::path& folder) {
  const std::filesystem::path probe = folder / (".velmora-write-test-" + std::to_string(ThisProcessId()));
  const HANDLE handle = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                                      nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(handle);
  return true;
}

}  // namespace

FolderRequest FolderRequestFromEnvironment(const std::filesystem::path& executableFolder,
                                           std::optional<std::filesystem::path> home) {
  FolderRequest request;
  request.executableFolder = executableFolder;
  request.home = std::move(home);
  request.xdgDataHome = EnvironmentValue(L"APPDATA");
  request.userHome = EnvironmentValue(L"USERPROFILE");
  request.writable = FolderIsWritable;
  return request;
}

}  // namespace velmora

#include "core/keymap/shell_launcher.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#endif

namespace velmora {

#ifdef _WIN32

namespace {

const wchar_t* OrNull(const std::u16string& text) {
  return text.empty() ? nullptr : reinterpret_cast<const wchar_t*>(text.c_str());
}

// The shell may hand a request to extensions that need COM: call it from a thread that has COM
// initialised (a window's thread has).
bool ExecuteWithShell(const ShellRequest& request) {
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // The call returns once the shell has started the action; nothing started is waited for. A
  // short-lived caller (velmora-cli) must not end while the shell still works on it.
  info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = OrNull(request.verb);
  info.lpFile = OrNull(request.file);
  info.lpParameters = OrNull(request.parameters);
  info.lpDirectory = OrNull(request.directory);
  info.nShow = SW_SHOW;
  return ShellExecuteExW(&info) != FALSE;
}

}  // namespace

ShellExecutor SystemShellExecutor() { return ExecuteWithShell; }

#else

ShellExecutor SystemShellExecutor() {
  return [](const ShellRequest&) { return false; };
}

#endif

}  // namespace velmora

// velmora.exe: the configurator's window on Windows.
#include "gui/win32/windows_api.h"
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/model/program_folders.h"
#include "core/model/this_process.h"
#include "core/model/utf8_path.h"
#include "gui/win32/message_box_prompts.h"
#include "gui/win32/program_shell.h"
#include "gui/win32/single_instance.h"
#include "gui/win32/wide_text.h"
#include "screens/program/language_choice.h"
#include "screens/program/launch_arguments.h"
#include "screens/program_name.h"
#include "screens/text/texts.h"

namespace {

using namespace velmora;

std::vector<std::string> Arguments() {
  int count = 0;
  wchar_t** list = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; list && i < count; ++i) arguments.push_back(win32::Utf8(list[i]));
  if (list) LocalFree(list);
  return arguments;
}

std::filesystem::path ExecutableFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return std::filesystem::path(path).parent_path();
}

void Tell(const std::string& text) {
  MessageBoxW(nullptr, win32::Wide(text).c_str(), win32::Wide(screens::kProgramName).c_str(), MB_OK | MB_ICONINFORMATION);
}

// A GUI program has no console of its own: what it has to say goes to the one it was started
// from, when there is one.
void AttachParentConsole() {
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  AttachParentConsole();
  const screens::LaunchArgumentsParse parse = screens::ParseLaunchArguments(Arguments());
  if (!parse.arguments) {
    std::fputs(parse.message.c_str(), parse.helpRequested ? stdout : stderr);
    return parse.helpRequested ? 0 : 2;
  }
  std::optional<std::filesystem::path> home;
  std::error_code error;
  if (parse.arguments->home) home = std::filesystem::absolute(PathFromUtf8(*parse.arguments->home), error);
  const FolderResolution resolved = ResolveProgramFolders(FolderRequestFromEnvironment(ExecutableFolder(), home));
  if (!resolved.folders) {
    std::fprintf(stderr, "velmora: %s\n", resolved.error.c_str());
    Tell(resolved.error);
    return 2;
  }
  win32::ShellOptions options;
  options.folders = *resolved.folders;
  if (parse.arguments->simulatedKeyboard) {
    options.simulatedKeyboard = std::filesystem::absolute(PathFromUtf8(*parse.arguments->simulatedKeyboard), error);
  }
  screens::UseProgramLanguage(parse.arguments->language, options.folders.data, UserInterfaceLocale());

  // A second copy says so and ends without a window.
  win32::SingleInstanceGuard guard;
  if (!guard.Acquire()) {
    std::fprintf(stderr, "velmora: %s\n", screens::Text("shell.already_running").c_str());
    Tell(screens::Text("shell.already_running"));
    return 0;
  }

  // The data folder exists before anything reads or writes it; without one every change would be
  // lost, so the program says where it failed and ends.
  const DataFolderPreparation prepared = PrepareDataFolder(options.folders);
  if (!prepared.ok) {
    const std::string text = prepared.error + "\n" + screens::Text("shell.choose_writable_home");
    std::fprintf(stderr, "velmora: %s\n", text.c_str());
    Tell(text);
    return 1;
  }

  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  int status = 1;
  {
    win32::ProgramShell shell(options);
    if (!prepared.error.empty()) shell.AddStartupNotice(prepared.error);
    if (shell.Start()) status = shell.Run();
  }
  CoUninitialize();
  return status;
}

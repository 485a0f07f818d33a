#pragma once
// The program on Windows from its start to its end around the main window: the program-wide
// state, the keyboard link with its backend (the Windows HID API, or a simulated keyboard kept in
// a file), device arrival and removal, the start-up sequence and the shutdown.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/device/device_link.h"
#include "core/device/device_watcher.h"
#include "core/device/real_pauser.h"
#include "core/keymap/launcher.h"
#include "core/model/program_folders.h"
#include "gui/win32/data_folder_watcher.h"
#include "gui/win32/main_window.h"
#include "gui/win32/notification_icon.h"
#include "gui/win32/paused_steps.h"
#include "gui/win32/window_ui_sink.h"
#include "screens/program_state.h"
#include "screens/prompts.h"

namespace velmora {
class WindowsHidBackend;
namespace sim {
class SimulatedKeyboard;
}
}  // namespace velmora

namespace velmora::win32 {

class DeviceNotifications;

struct ShellOptions {
  ProgramFolders folders;
  std::optional<std::filesystem::path> simulatedKeyboard;
};

class ProgramShell {
 public:
  explicit ProgramShell(const ShellOptions& options);
  ~ProgramShell();

  // Something the user must know from the start: said on standard error at once and in a
  // message box once the start-up has run.
  void AddStartupNotice(const std::string& text);
  // The start-up sequence; false when the window could not be made.
  bool Start();
  // The message loop until the window ends; then the shutdown.
  int Run();
  void Shutdown();

 private:
  void OnStartupRead(const StartupReadResult& read);
  void OnDeviceArrival();
  void OnDeviceRemoval();
  void WaitForStartupReader();
  void OnDataFilesChanged();
  void OnVersionCheckDue();
  void HideMainWindow();
  void OnIconDoubleClicked();
  void WarnNoKeyboard();
  void Tell(const std::string& caption, const std::string& text);

  ShellOptions options_;
  screens::ProgramState program_;
  screens::Prompts prompts_;
  std::vector<std::string> startupNotices_;

  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<NotificationIcon> icon_;
  std::unique_ptr<WindowUiSink> sink_;
  std::unique_ptr<sim::SimulatedKeyboard> sim_;
  std::unique_ptr<WindowsHidBackend> hid_;
  RealPauser pauser_;
  std::unique_ptr<DeviceLink> link_;
  std::unique_ptr<DeviceWatcher> simWatcher_;
  std::unique_ptr<DeviceNotifications> notifications_;
  DeviceWatcher* watcher_ = nullptr;
  std::unique_ptr<Launcher> launcher_;
  std::unique_ptr<PausedSteps> changes_;
  DataFolderWatcher folderWatcher_;
  bool registered_ = false;
  bool ended_ = false;
  bool shutDown_ = false;
};

}  // namespace velmora::win32

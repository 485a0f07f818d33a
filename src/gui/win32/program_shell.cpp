#include "gui/win32/program_shell.h"

#include <cstdio>
#include <utility>

#include "core/device/link_commands.h"
#include "core/device/windows_hid_backend.h"
#include "core/keymap/shell_launcher.h"
#include "core/model/utf8_path.h"
#include "core/sim/simulated_device_watcher.h"
#include "core/sim/simulated_keyboard.h"
#include "gui/win32/device_notifications.h"
#include "gui/win32/message_box_prompts.h"
#include "gui/win32/splash_window.h"
#include "screens/program/device_steps.h"
#include "screens/program/firmware_check.h"
#include "screens/program/notification_area.h"
#include "screens/program/program_texts.h"
#include "screens/program/startup_files.h"
#include "screens/program_name.h"
#include "screens/skin_picture_path.h"
#include "screens/text/texts.h"

namespace velmora::win32 {

namespace {

constexpr UINT_PTR kDeviceStepsTimer = 1;
constexpr UINT_PTR kFilesRecheckTimer = 2;
constexpr unsigned kFilesRecheckMs = 300;

}  // namespace

ProgramShell::ProgramShell(const ShellOptions& options) : options_(options) {
  prompts_ = MessageBoxPrompts([this] { return window_ ? window_->handle() : nullptr; });
  MainWindow::Handlers handlers;
  handlers.ended = [this] {
    ended_ = true;
    PostQuitMessage(0);
  };
  handlers.versionCheckDue = [this] { OnVersionCheckDue(); };
  handlers.deviceChange = [this](WPARAM event, LPARAM data) {
    if (notifications_) notifications_->Deliver(event, data);
  };
  handlers.otherMessage = [this](UINT message, LPARAM data) { return icon_ && icon_->Handle(message, data); };
  program_.programFolder = options_.folders.data;
  program_.assetsFolder = options_.folders.assets;
  window_ = std::make_unique<MainWindow>(program_, std::move(handlers));

  sink_ = std::make_unique<WindowUiSink>([this](std::function<void()> step) { window_->Post(std::move(step)); },
                                         [this](const StartupReadResult& read) { OnStartupRead(read); },
                                         [this](std::uint8_t code) { window_->screen().commands().DeviceKeyEvent(code); });
  if (options_.simulatedKeyboard) {
    sim_ = std::make_unique<sim::SimulatedKeyboard>();
    if (!sim_->PersistTo(*options_.simulatedKeyboard)) {
      AddStartupNotice(
          screens::Text("shell.simulated_keyboard_not_kept", {{"path", PathToUtf8(*options_.simulatedKeyboard)}}));
    }
    link_ = std::make_unique<DeviceLink>(*sim_, *sim_, pauser_);
    simWatcher_ = std::make_unique<sim::SimulatedDeviceWatcher>(*sim_);
  } else {
    hid_ = std::make_unique<WindowsHidBackend>();
    link_ = std::make_unique<DeviceLink>(*hid_, *hid_, pauser_);
  }
  launcher_ = std::make_unique<ShellLauncher>();
  program_.link = link_.get();
  program_.launcher = launcher_.get();
  program_.hideMainWindow = [this] { HideMainWindow(); };
  program_.awaitStartupRead = [this] { WaitForStartupReader(); };
  window_->screen().commands().SetPrompts(prompts_);
  window_->screen().SetFilesCheck([this] { OnDataFilesChanged(); });
}

ProgramShell::~ProgramShell() { Shutdown(); }

void ProgramShell::AddStartupNotice(const std::string& text) {
  std::fprintf(stderr, "velmora: %s\n", text.c_str());
  startupNotices_.push_back(text);
}

void ProgramShell::Tell(const std::string& caption, const std::string& text) { prompts_.Tell(caption, text); }

bool ProgramShell::Start() {
  // The window, its icon and its size (main.png's; the usual size when the skin is missing).
  if (!window_->Create()) return false;
  changes_ = std::make_unique<PausedSteps>(*window_, kDeviceStepsTimer);
  std::error_code error;
  if (!std::filesystem::exists(screens::SkinPicturePath(options_.folders.skin(), "main.png"), error)) {
    std::fprintf(stderr,
                 "velmora: the skin pictures were not found (no main.png in %s); the window opens without them. "
                 "Reinstall the program, or start it from its build folder.\n",
                 PathToUtf8(options_.folders.skin()).c_str());
  }
  // The firmware version this release expects (0.0 without VER.bin: never asks).
  program_.config.expectedVersion = ReadExpectedVersion(options_.folders);
  program_.config.changed.fill(0);
  // Device arrival and removal; no current key.
  if (sim_) {
    watcher_ = simWatcher_.get();
  } else {
    notifications_ = std::make_unique<DeviceNotifications>(window_->handle());
    watcher_ = notifications_.get();
  }
  DeviceWatcher::Handlers handlers;
  // The simulated keyboard reports on whoever plugs it: each report is posted to the UI thread.
  handlers.arrival = [this] { window_->Post([this] { OnDeviceArrival(); }); };
  handlers.removal = [this] { window_->Post([this] { OnDeviceRemoval(); }); };
  registered_ = watcher_->Start(std::move(handlers));
  program_.config.currentKey = CurrentKey{};
  if (!registered_) Tell(screens::kProgramName, screens::Text("shell.no_notifications"));
  // The settings panel's sliders, sections folded, pop-ups closed; the splash for about a second.
  window_->InitControls();
  SplashWindow(options_.folders.skin()).Run();
  // The data files, then the keyboard, so that what the keyboard reports wins over keymap.bin.
  const screens::StartupFiles files = screens::LoadDataFilesAtStartup(program_);
  folderWatcher_.Start(program_.programFolder, [this] { window_->Post([this] { OnDataFilesChanged(); }); });
  for (const std::string& problem : files.unreadable) {
    const std::string text = screens::UnreadableFileText(problem);
    std::fprintf(stderr, "velmora: %s\n", text.c_str());
    Tell(screens::kProgramName, text);
  }
  ConnectAtStartup(*link_, program_.config, *sink_);
  const bool connected = link_->HasFeature() && link_->HasInput();
  // The notification icon, keyboard or not. Without the keyboard the window waits hidden there;
  // where the shell has no notification area it is shown so that the program stays reachable,
  // and the missing keyboard is said in a message box.
  icon_ = std::make_unique<NotificationIcon>(
      window_->handle(), NotificationIcon::Handlers{[this] { OnIconDoubleClicked(); }, [this] {
                                                      if (window_->handle()) PostMessageW(window_->handle(), WM_CLOSE, 0, 0);
                                                    }});
  icon_->Add(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON,
                                           GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0)));
  if (screens::ShowWindowAtStart(connected, icon_->available())) {
    ShowWindow(window_->handle(), SW_SHOW);
    SetForegroundWindow(window_->handle());
    window_->RepaintAll();
  }
  if (!connected && screens::NoKeyboardWarningKind(icon_->available()) == screens::WarningKind::MessageBox)
    window_->Post([this] { WarnNoKeyboard(); });
  if (!startupNotices_.empty()) {
    window_->Post([this] {
      const std::vector<std::string> notices = std::exchange(startupNotices_, {});
      for (const std::string& text : notices) Tell(screens::kProgramName, text);
    });
  }
  return true;
}

int ProgramShell::Run() {
  MSG message;
  while (!ended_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  Shutdown();
  return 0;
}

void ProgramShell::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  if (window_ && window_->handle()) ShowWindow(window_->handle(), SW_HIDE);
  // The notification icon goes with the window.
  if (icon_) icon_->Remove();
  folderWatcher_.Stop();
  if (registered_) watcher_->Stop();
  registered_ = false;
  if (changes_) changes_->Clear();
  // A start-up reader still waiting to hand over is released; its read is dropped.
  sink_->Close();
  link_->StopListener();
  link_->Disconnect();
}

void ProgramShell::OnStartupRead(const StartupReadResult& read) {
  if (!screens::TakeStartupRead(program_, read)) {
    // The keyboard counts as absent: the window waits in the notification area.
    if (icon_ && icon_->available()) ShowWindow(window_->handle(), SW_HIDE);
    return;
  }
  window_->screen().commands().DeviceSynced(SyncedSource::KeyboardRead);
}

void ProgramShell::OnDeviceArrival() {
  // Every arrival waits, also when both interfaces are open and nothing else happens.
  changes_->Add(screens::kArrivalPause, [this] {
    WaitForStartupReader();
    if (shutDown_) return;
    const screens::ArrivalSteps steps = screens::ReconnectAfterArrival(program_, *sink_);
    if (steps.moveSliders) window_->MoveSlidersToImage();
    if (steps.readSteps) window_->screen().commands().DeviceSynced(SyncedSource::KeyboardRead);
  });
}

void ProgramShell::OnDeviceRemoval() {
  // Any USB device that may be the keyboard: the listener is stopped, and the interfaces are
  // closed once it has ended. The next arrival connects again.
  changes_->Add(std::chrono::milliseconds(0), [this] { link_->StopListener(); });
  changes_->Add(screens::kRemovalClosePause, [this] { HandleRemoval(*link_); });
}

void ProgramShell::WaitForStartupReader() {
  // The reader hands its read to this thread before it ends, so wait with the messages flowing.
  while (link_->ReadAllWorkerRunning() && !shutDown_) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        ended_ = true;
        PostQuitMessage(0);
        return;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

void ProgramShell::OnDataFilesChanged() {
  // A message box owned by the window (a question of a command) counts as an open dialog.
  const bool dialogOpen = !IsWindowEnabled(window_->handle());
  if (window_->screen().commands().DataFilesChanged(dialogOpen) == screens::FilesCheck::Later) {
    window_->StartTimer(kFilesRecheckTimer, kFilesRecheckMs, [this] { OnDataFilesChanged(); });
  }
}

void ProgramShell::OnVersionCheckDue() {
  screens::RunFirmwareCheck(program_.config, prompts_, *program_.launcher, program_.assetsFolder);
}

void ProgramShell::HideMainWindow() {
  const bool notificationArea = icon_ && icon_->available();
  ShowWindow(window_->handle(), screens::HideOnMinimise(notificationArea) ? SW_HIDE : SW_MINIMIZE);
}

void ProgramShell::OnIconDoubleClicked() {
  if (screens::OnIconDoubleClick(link_->HasFeature()) == screens::IconDoubleClick::ShowWindow) {
    ShowWindow(window_->handle(), SW_SHOWNORMAL);
    SetForegroundWindow(window_->handle());
  } else {
    WarnNoKeyboard();
  }
}

void ProgramShell::WarnNoKeyboard() {
  if (screens::NoKeyboardWarningKind(icon_ && icon_->available()) == screens::WarningKind::Balloon)
    icon_->ShowNoKeyboardWarning();
  else
    Tell(screens::Text("shell.no_keyboard.title"), screens::Text("shell.no_keyboard.text"));
}

}  // namespace velmora::win32

#pragma once
// The application's work: the program from its start to its end around the main window. It owns the
// program-wide state (AppContext), the keyboard link with its backend (the real keyboard through
// hidapi, or a simulated keyboard kept in a file), the device watcher, the notification icon,
// the splash screen and the main window; it runs the main window's start-up sequence
// (startup.cpp), device arrival and removal (device_changes.cpp) and the shutdown.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <QIcon>
#include <QStringList>
#include <QObject>

#include "core/device/device_link.h"
#include "core/device/device_watcher.h"
#include "core/device/real_pauser.h"
#include "gui/qt/app/app_context.h"
#include "gui/qt/app/desktop_identity.h"
#include "gui/qt/app/launch_options.h"
#include "gui/qt/app/notification_icon.h"
#include "gui/qt/app/paused_steps.h"
#include "gui/qt/app/qt_ui_sink.h"
#include "gui/qt/keymap/key_hook.h"
#include "gui/qt/profile/profile_file_dialogs.h"
#include "gui/qt/ui/main_window_prompts.h"
#include "screens/program/program_texts.h"

namespace velmora {
class HidapiBackend;
namespace sim {
class SimulatedKeyboard;
}
}  // namespace velmora

namespace velmora::gui {

class KeyAssignmentDialog;
class ProfileManagerDialog;
class MacroManagerDialog;
class MainWindow;
class ModalDeferredQueue;
class SplashScreen;
class PathBrowser;

inline constexpr const char* kProgramName = kDesktopEntryName;
inline constexpr int kNoKeyboardWarning = 15;  // the only code WM_NO_KEYBOARD acts on

// The pauses around arrival and removal: the keyboard settles before it is opened; the listener
// has ended before the interfaces are closed.
using screens::kArrivalPause;
using screens::kRemovalClosePause;
inline constexpr std::chrono::milliseconds kRemovalTracePause{200};

// What the program takes from its surroundings; tests replace each part.
struct ShellEnvironment {
  std::optional<bool> notificationArea;  // whether the desktop has one; asked of it when unset
  std::optional<UserPrompts> prompts;    // message boxes owned by the main window when unset
  Launcher* launcher = nullptr;          // the desktop (QtLauncher) when null
  KeyHook* keyHook = nullptr;            // the program's own (NativeKeyHook) when null
  // Device arrival and removal; when null, udev for a real keyboard or the simulated keyboard's
  // plug and unplug.
  DeviceWatcher* watcher = nullptr;
  // The file and folder choosers of the key assignment dialog; the desktop's when null.
  PathBrowser* pathBrowser = nullptr;
  // The profile manager's export and import file dialogs; the platform's when unset.
  std::optional<ProfileFileDialogs> profileFileDialogs;
};

class AppShell : public QObject {
  Q_OBJECT
 public:
  explicit AppShell(const LaunchOptions& options, ShellEnvironment environment = {});
  ~AppShell() override;

  // The main window's start-up, step by step. Afterwards the window is shown when the keyboard
  // is connected (or when the desktop has no notification area), otherwise it waits hidden.
  void Start();
  // The main window is gone: icon removed, notifications stopped, listener stopped, interfaces
  // closed. Runs once; the destructor runs it if nobody did.
  void Shutdown();
  // Something the user must know from the start (a simulated keyboard that cannot be kept, a
  // shipped file that could not be copied): said on standard error at once and in a message
  // box once the start-up has run.
  void AddStartupNotice(const QString& text);

  // ---- window messages of the shell
  void OnNotificationIconDoubleClicked();  // WM_TRAYICON, double-click
  void OnNoKeyboard(int code);             // WM_NO_KEYBOARD
  void OnDeviceArrival();                  // WM_DEVICECHANGE, DBT_DEVICEARRIVAL
  void OnDeviceRemoval();                  // WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE
  // "退出" in the icon's menu: the main dialog ends as with OK, nothing is saved.
  void Exit();
  // Into the notification area, or minimised where the desktop has none.
  void HideMainWindow();

  // ---- parts, for the program and for tests
  AppContext& context() { return ctx_; }
  MainWindow& window() { return *window_; }
  KeyAssignmentDialog& keyMap() { return *keyMap_; }
  ProfileManagerDialog& profileManager() { return *configure_; }
  MacroManagerDialog& macroDialog() { return *macroDialog_; }
  NotificationIcon& notificationIcon() { return *icon_; }
  DeviceLink& link() { return *link_; }
  sim::SimulatedKeyboard* simulatedKeyboard() { return sim_.get(); }
  SplashScreen& splash() { return *splash_; }
  bool deviceNotificationsRegistered() const { return registered_; }
  // No arrival or removal step is waiting.
  bool deviceChangesIdle() const { return changes_.idle(); }

 signals:
  // The main dialog has ended: the program ends.
  void ended();

 private:
  void ReconnectAfterArrival();
  void WaitForStartupReader();
  void OnStartupRead(const StartupReadResult& read);
  void OnVersionCheckDue();
  bool StartDeviceWatcher();
  void ReportUnreadable(const std::string& problem);
  void TellStartupNotices();

  LaunchOptions options_;
  ShellEnvironment environment_;
  QIcon icon128_;

  AppContext ctx_;
  UserPrompts prompts_;
  QStringList startupNotices_;
  // The keyboard backend and link. Destroyed in reverse order: the link (which waits for its
  // threads) before the sink its threads hand over to and the backend it uses.
  std::unique_ptr<ModalDeferredQueue> keyEvents_;
  std::unique_ptr<QtUiSink> sink_;
  std::unique_ptr<sim::SimulatedKeyboard> sim_;
  std::unique_ptr<HidapiBackend> hid_;
  RealPauser pauser_;
  std::unique_ptr<DeviceLink> link_;
  std::unique_ptr<DeviceWatcher> ownWatcher_;
  DeviceWatcher* watcher_ = nullptr;
  std::unique_ptr<Launcher> ownLauncher_;
  std::unique_ptr<KeyHook> ownKeyHook_;

  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<PathBrowser> ownPathBrowser_;
  std::unique_ptr<KeyAssignmentDialog> keyMap_;  // a child of the window: destroyed before it
  std::unique_ptr<ProfileManagerDialog> configure_;  // a child of the window, destroyed before it
  std::unique_ptr<MacroManagerDialog> macroDialog_;  // one instance, shown again and again
  std::unique_ptr<SplashScreen> splash_;
  std::unique_ptr<NotificationIcon> icon_;
  PausedSteps changes_;
  bool registered_ = false;
  bool started_ = false;
  bool shutDown_ = false;
};

}  // namespace velmora::gui

#include "gui/qt/app/app_shell.h"

#include <cstdio>
#include <utility>

#include <QMetaObject>

#include "core/device/hidapi_backend.h"
#include "core/device/link_commands.h"
#include "core/sim/simulated_device_watcher.h"
#include "core/sim/simulated_keyboard.h"
#include "gui/qt/app/firmware_update.h"
#include "gui/qt/app/modal_deferred_queue.h"
#include "gui/qt/app/qt_launcher.h"
#include "gui/qt/app/splash_screen.h"
#include "gui/qt/app/udev_device_watcher.h"
#include "gui/qt/keymap/key_assignment_dialog.h"
#include "gui/qt/keymap/native_key_hook.h"
#include "gui/qt/keymap/path_browser.h"
#include "gui/qt/profile/profile_manager_dialog.h"
#include "gui/qt/macro/macro_manager_dialog.h"
#include "gui/qt/ui/main_window.h"
#include "gui/qt/ui/skin_resources.h"
#include "screens/program/device_steps.h"

namespace velmora::gui {

AppShell::AppShell(const LaunchOptions& options, ShellEnvironment environment)
    : options_(options), environment_(std::move(environment)), icon128_(ProgramIcon()) {
  // A host-action key pressed while a dialog is open runs once that dialog has closed.
  keyEvents_ = std::make_unique<ModalDeferredQueue>([this](std::uint8_t code) { window_->OnDeviceKeyEvent(code); });
  sink_ = std::make_unique<QtUiSink>([this](const StartupReadResult& read) { OnStartupRead(read); },
                                     [this](std::uint8_t code) { keyEvents_->Post(code); });
  if (options_.simulatedKeyboard) {
    sim_ = std::make_unique<sim::SimulatedKeyboard>();
    if (!sim_->PersistTo(*options_.simulatedKeyboard)) {
      AddStartupNotice(QStringLiteral("模拟键盘无法保存在 %1（文件夹不存在或不能写入）：它只存在于内存中，程序结束后它的设置就丢失了。"
                                      "请用 --sim 指定一个已存在的、可写的文件夹中的文件。")
                           .arg(QString::fromStdString(options_.simulatedKeyboard->string())));
    }
    link_ = std::make_unique<DeviceLink>(*sim_, *sim_, pauser_);
    ownWatcher_ = std::make_unique<sim::SimulatedDeviceWatcher>(*sim_);
  } else {
    hid_ = std::make_unique<HidapiBackend>();
    link_ = std::make_unique<DeviceLink>(*hid_, *hid_, pauser_);
    ownWatcher_ = std::make_unique<UdevDeviceWatcher>();
  }
  watcher_ = environment_.watcher ? environment_.watcher : ownWatcher_.get();
  if (!environment_.launcher) ownLauncher_ = std::make_unique<QtLauncher>();
  if (!environment_.keyHook) ownKeyHook_ = std::make_unique<NativeKeyHook>();

  ctx_.link = link_.get();
  ctx_.launcher = environment_.launcher ? environment_.launcher : ownLauncher_.get();
  ctx_.keyHook = environment_.keyHook ? environment_.keyHook : ownKeyHook_.get();
  ctx_.hideMainWindow = [this] { HideMainWindow(); };
  ctx_.awaitStartupRead = [this] { WaitForStartupReader(); };

  // The main dialog: no parent, the program icon, its sliders and skin.
  window_ = std::make_unique<MainWindow>(ctx_);
  prompts_ = environment_.prompts ? *environment_.prompts : MessageBoxPrompts(window_.get());
  if (environment_.prompts) window_->SetPrompts(*environment_.prompts);

  // The key assignment dialog, one for the whole run, over the main window.
  keyMap_ = std::make_unique<KeyAssignmentDialog>(ctx_, window_.get());
  if (environment_.prompts) keyMap_->SetPrompts(*environment_.prompts);
  if (!environment_.pathBrowser) ownPathBrowser_ = std::make_unique<QtPathBrowser>();
  keyMap_->SetPathBrowser(environment_.pathBrowser ? environment_.pathBrowser : ownPathBrowser_.get());
  // It captures keys through ctx_.keyHook.
  window_->SetKeyAssignmentDialog([this] { return keyMap_->Run(); });
  connect(window_.get(), &QDialog::finished, this, &AppShell::ended);

  configure_ = std::make_unique<ProfileManagerDialog>(ctx_, window_.get());
  if (environment_.prompts) configure_->SetPrompts(*environment_.prompts);
  if (environment_.profileFileDialogs) configure_->SetFileDialogs(*environment_.profileFileDialogs);
  window_->SetProfileManagerDialog([this](const QRect& mainWindowRect) { configure_->Run(mainWindowRect); });
  connect(window_.get(), &MainWindow::versionCheckDue, this, &AppShell::OnVersionCheckDue);

  // The macro manager, created once; on OK the main window fills the slots and writes the files.
  macroDialog_ = std::make_unique<MacroManagerDialog>(ctx_, window_.get());
  if (environment_.prompts) macroDialog_->SetPrompts(*environment_.prompts);
  window_->SetMacroManagerDialog([this] { return macroDialog_->RunForEdit(); });

  splash_ = std::make_unique<SplashScreen>(FromPath(options_.folders.skin()));

  icon_ = environment_.notificationArea ? std::make_unique<NotificationIcon>(*environment_.notificationArea, nullptr)
                                        : std::make_unique<NotificationIcon>(nullptr);
  connect(icon_.get(), &NotificationIcon::doubleClicked, this, &AppShell::OnNotificationIconDoubleClicked);
  connect(icon_.get(), &NotificationIcon::exitChosen, this, &AppShell::Exit);
}

AppShell::~AppShell() { Shutdown(); }

void AppShell::AddStartupNotice(const QString& text) {
  std::fprintf(stderr, "velmora: %s\n", text.toLocal8Bit().constData());
  startupNotices_.append(text);
}

void AppShell::TellStartupNotices() {
  const QStringList notices = std::exchange(startupNotices_, {});
  if (!prompts_.tell) return;
  for (const QString& text : notices) prompts_.tell(QString::fromLatin1(kProgramName), text);
}

void AppShell::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  window_->hide();
  // The notification icon goes with the window.
  icon_->Remove();
  // No more arrivals and removals.
  if (registered_) watcher_->Stop();
  registered_ = false;
  changes_.Clear();
  // A start-up reader still waiting to hand over is released; its read is dropped.
  sink_->Close();
  keyEvents_->Clear();
  // ListenerStop, and wait until the listener has ended; then both interfaces are closed.
  link_->StopListener();
  link_->Disconnect();
}

void AppShell::OnNotificationIconDoubleClicked() {
  if (screens::OnIconDoubleClick(link_->HasFeature()) == screens::IconDoubleClick::ShowWindow) {
    window_->showNormal();
    window_->raise();
    window_->activateWindow();
  } else {
    OnNoKeyboard(kNoKeyboardWarning);
  }
}

void AppShell::OnNoKeyboard(int code) {
  if (code != kNoKeyboardWarning) return;
  if (screens::NoKeyboardWarningKind(icon_->available()) == screens::WarningKind::Balloon) {
    icon_->ShowNoKeyboardWarning();
  } else if (prompts_.tell) {
    // No notification area, so no balloon: the same warning in a message box.
    prompts_.tell(QString::fromLatin1(kNoKeyboardTitle), QString::fromUtf8(kNoKeyboardText));
  }
}

void AppShell::Exit() { window_->done(QDialog::Accepted); }

void AppShell::HideMainWindow() {
  if (screens::HideOnMinimise(icon_->available()))
    window_->hide();
  else
    window_->showMinimized();
}

void AppShell::OnStartupRead(const StartupReadResult& read) {
  if (!screens::TakeStartupRead(ctx_, read)) {
    // The keyboard counts as absent: the window waits in the notification area.
    if (icon_->available()) window_->hide();
    return;
  }
  window_->OnDeviceSynced(static_cast<int>(SyncedSource::KeyboardRead));
}

void AppShell::OnVersionCheckDue() { RunFirmwareCheck(ctx_.config, prompts_, *ctx_.launcher, ctx_.assetsFolder); }

}  // namespace velmora::gui

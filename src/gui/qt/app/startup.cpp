// The main window's start-up, in the order the program has always followed: the window's own
// set-up first, the splash screen in the middle, then the data files, and the keyboard last, so
// that what the keyboard reports wins over what keymap.bin held.
#include <cstdio>
#include <optional>

#include <QFileInfo>
#include <QMetaObject>

#include "core/device/link_commands.h"
#include "core/model/data_files.h"
#include "core/model/program_folders.h"
#include "gui/qt/app/about_dialog.h"
#include "gui/qt/app/app_shell.h"
#include "gui/qt/app/splash_screen.h"
#include "gui/qt/ui/main_window.h"
#include "gui/qt/ui/skin_image.h"
#include "gui/qt/ui/ui_text.h"
#include "screens/program/startup_files.h"

namespace velmora::gui {

namespace {

// A missing skin leaves the window blank; the terminal learns where the pictures were looked for.
void ReportMissingSkin(const ProgramFolders& folders) {
  const QString main = SkinPicturePath(FromPath(folders.skin()), QStringLiteral("main.png"));
  if (QFileInfo::exists(ResolveSkinPath(main))) return;
  std::fprintf(stderr,
               "velmora: the skin pictures were not found (no main.png in %s/); the window opens without "
               "them. Reinstall the program, or start it from its build folder.\n",
               folders.skin().string().c_str());
}

}  // namespace

void AppShell::Start() {
  if (started_) return;
  started_ = true;

  // 1. The dialog itself was built with the shell.
  // 2. Its window menu (Alt+Space) with the About box.
  InstallWindowMenu(window_.get(), icon128_);
  // 3. The program icon.
  window_->setWindowIcon(icon128_);
  // 4. Side bar, first part: the three sliders at their start places.
  window_->PlaceSlidersAtStart();
  // 5. The program's folders: the data folder and the assets.
  ctx_.programFolder = options_.folders.data;
  ctx_.assetsFolder = options_.folders.assets;
  // 6. The window's hit areas are its fixed table.
  // 7. The firmware version this release expects (0.0 without VER.bin: never asks).
  ctx_.config.expectedVersion = ReadExpectedVersion(options_.folders);
  // 8. The window takes the size of main.png (its normal size when the skin is missing, which is
  //    said once on standard error).
  ReportMissingSkin(options_.folders);
  window_->SizeToSkin();
  // 9. No key marked as changed yet.
  ctx_.config.changed.fill(0);
  // 10. Device arrival and removal; no current key.
  registered_ = StartDeviceWatcher();
  ctx_.config.currentKey = CurrentKey{};
  if (!registered_ && prompts_.tell)
    prompts_.tell(QString::fromLatin1(kProgramName), UiText("shell.no_notifications"));
  // 11. Side bar, second part: sections folded, speed and brightness sliders.
  window_->InitLightingSliders();
  // 12. The splash screen, for about a second.
  splash_->Run();
  // 13. The report-rate slider.
  window_->InitReportRateSlider();
  // 14. Drop-down lists and help window closed.
  window_->ClosePopups();
  // 15-17. Under the data folder's lock: what a killed run left behind is finished, the macro
  //     library, the key names, keymap.bin into the image and the key action table with the
  //     synced copies; from then on what another program saves there is noticed. A file that
  //     exists but cannot be read is left alone and reported once the folder is free again.
  const screens::StartupFiles files = screens::LoadDataFilesAtStartup(ctx_);
  window_->WatchDataFolder();
  for (const std::string& problem : files.unreadable) ReportUnreadable(problem);
  // 18, 19. The configuration interface with the start-up reader, then the event interface with
  //     the listener.
  ConnectAtStartup(*link_, ctx_.config, *sink_);
  const bool connected = link_->HasFeature() && link_->HasInput();
  // 20. The notification icon, keyboard or not.
  icon_->Add(icon128_);
  // 21. Without the keyboard the window waits hidden in the notification area; where the desktop
  //     has none, it is shown so that the program stays reachable.
  if (screens::ShowWindowAtStart(connected, icon_->available()))
    window_->show();
  else
    window_->hide();
  // There the no-keyboard warning has no balloon either: it comes as a message box once the
  // window is up.
  if (!connected && !icon_->available()) {
    QMetaObject::invokeMethod(this, [this] { OnNoKeyboard(kNoKeyboardWarning); }, Qt::QueuedConnection);
  }
  // What the user must know from the start is told in the window too, not only on the terminal.
  if (!startupNotices_.isEmpty()) QMetaObject::invokeMethod(this, [this] { TellStartupNotices(); }, Qt::QueuedConnection);
}

void AppShell::ReportUnreadable(const std::string& problem) {
  const QString text = QString::fromStdString(screens::UnreadableFileText(problem));
  qWarning("%s", qPrintable(text));
  if (prompts_.tell) prompts_.tell(QString::fromLatin1(kProgramName), text);
}

bool AppShell::StartDeviceWatcher() {
  // The watcher may report on any thread (the simulated keyboard's on whoever plugs it): each
  // report is queued for the UI thread, as the system's device messages are.
  DeviceWatcher::Handlers handlers;
  handlers.arrival = [this] { QMetaObject::invokeMethod(this, [this] { OnDeviceArrival(); }, Qt::QueuedConnection); };
  handlers.removal = [this] { QMetaObject::invokeMethod(this, [this] { OnDeviceRemoval(); }, Qt::QueuedConnection); };
  return watcher_->Start(std::move(handlers));
}

}  // namespace velmora::gui

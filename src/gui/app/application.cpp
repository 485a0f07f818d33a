#include "gui/app/application.h"

#include <cstdio>
#include <filesystem>

#include <QApplication>

#include "gui/app/app_shell.h"
#include "gui/app/single_instance.h"
#include "gui/ui/skin_message_box.h"

namespace velmora::gui {

int RunVelmora(int& argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(kProgramName));
  // Hidden in the notification area the program has no window at all, and goes on running.
  QApplication::setQuitOnLastWindowClosed(false);

  const LaunchParse parse = ParseLaunchOptions(QApplication::arguments(), QApplication::applicationDirPath());
  if (!parse.options) {
    std::fputs(parse.message.toLocal8Bit().constData(), parse.helpRequested ? stdout : stderr);
    return parse.helpRequested ? 0 : 2;
  }

  // A second copy says so and ends without a window.
  SingleInstanceGuard guard;
  if (!guard.Acquire()) {
    std::fprintf(stderr, "velmora: %s\n", kAlreadyRunningText);
    TellSkinned(nullptr, QString::fromLatin1(kProgramName), QString::fromLatin1(kAlreadyRunningText));
    return 0;
  }

  std::error_code error;
  std::filesystem::create_directories(parse.options->programFolder, error);

  AppShell shell(*parse.options);
  QObject::connect(&shell, &AppShell::ended, &app, &QCoreApplication::quit);
  shell.Start();
  app.exec();
  shell.Shutdown();
  return 0;
}

}  // namespace velmora::gui

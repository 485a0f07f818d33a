#include "gui/qt/app/application.h"

#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "gui/qt/app/app_shell.h"
#include "gui/qt/app/qt_translations.h"
#include "gui/qt/app/single_instance.h"
#include "gui/qt/ui/skin_message_box.h"
#include "gui/qt/ui/ui_text.h"
#include "screens/program/language_choice.h"

namespace velmora::gui {

int RunVelmora(int& argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(kProgramName));
  // Ties the windows to the installed desktop entry (its name and icon in task bars).
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopEntryId));
  // Hidden in the notification area the program has no window at all, and goes on running.
  QApplication::setQuitOnLastWindowClosed(false);

  const LaunchParse parse = ParseLaunchOptions(QApplication::arguments(), QApplication::applicationDirPath());
  if (!parse.options) {
    std::fputs(parse.message.toLocal8Bit().constData(), parse.helpRequested ? stdout : stderr);
    return parse.helpRequested ? 0 : 2;
  }
  screens::UseProgramLanguage(
      parse.options->language, parse.options->folders.data,
      screens::MessagesLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")));
  InstallQtTranslations(app);

  // A second copy says so and ends without a window.
  SingleInstanceGuard guard;
  if (!guard.Acquire()) {
    std::fprintf(stderr, "velmora: %s\n", screens::Text("shell.already_running").c_str());
    TellSkinned(nullptr, QString::fromLatin1(kProgramName), UiText("shell.already_running"));
    return 0;
  }

  // The data folder exists before anything reads or writes it; without one every change would
  // be lost, so the program says where it failed and ends.
  const DataFolderPreparation prepared = PrepareDataFolder(parse.options->folders);
  if (!prepared.ok) {
    const QString text =
        QString::fromStdString(prepared.error) + QLatin1Char('\n') + UiText("shell.choose_writable_home");
    std::fprintf(stderr, "velmora: %s\n", text.toLocal8Bit().constData());
    TellSkinned(nullptr, QString::fromLatin1(kProgramName), text);
    return 1;
  }

  AppShell shell(*parse.options);
  if (!prepared.error.empty()) shell.AddStartupNotice(QString::fromStdString(prepared.error));
  QObject::connect(&shell, &AppShell::ended, &app, &QCoreApplication::quit);
  shell.Start();
  app.exec();
  shell.Shutdown();
  return 0;
}

}  // namespace velmora::gui

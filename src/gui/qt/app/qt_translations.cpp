#include "gui/qt/app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "screens/text/texts.h"

namespace velmora::gui {

bool InstallQtTranslations(QCoreApplication& app) {
  // Qt's own texts are English; any other language of the program is Qt's too.
  const std::string language = screens::CurrentLanguage();
  if (language == "en") return true;
  auto* translator = new QTranslator(&app);
  if (!translator->load(QLocale(QString::fromStdString(language)), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace velmora::gui

#pragma once
// Qt's own dialogs and menus (the file choosers, a line edit's menu, the standard buttons) speak
// the program's language (screens::CurrentLanguage()): Qt's translations, as the system ships them
// (Debian's qt6-translations-l10n), are installed into the application.
class QCoreApplication;

namespace velmora::gui {

// True when Qt's translations were found and installed, or none are needed (English); without
// them Qt's texts stay English.
bool InstallQtTranslations(QCoreApplication& app);

}  // namespace velmora::gui

/*
 * Builds the language submenu from the window's language list and hands a choice back to the
 * window by its code. The check marks are read from that list again whenever the submenu is about
 * to open, so they follow the list and not the last click.
 */
#include "gui/qt/app/language_menu.h"

#include <QActionGroup>
#include <QMenu>

#include "gui/qt/ui/main_window.h"

namespace velmora::gui {

void AddLanguageMenu(QMenu& windowMenu, MainWindow& window) {
  QMenu* submenu = windowMenu.addMenu(QString::fromStdString(window.Languages().Title()));
  auto* group = new QActionGroup(submenu);
  for (const screens::LanguageMenuItem& item : window.Languages().Items()) {
    QAction* action = submenu->addAction(QString::fromStdString(item.name));
    action->setCheckable(true);
    action->setActionGroup(group);
    // The code is copied into the handler because item ends with its loop pass, long before the
    // action can fire.
    QObject::connect(action, &QAction::triggered, &window,
                     [&window, code = item.code] { window.ChooseLanguage(code); });
  }
  // A choice that could not be kept leaves the check where it was.
  const auto showChecks = [submenu, &window] {
    const auto items = window.Languages().Items();
    const auto actions = submenu->actions();
    // Actions and items are paired by position, so Items() must keep its order; the shorter of the
    // two ends the loop.
    for (qsizetype i = 0; i < actions.size() && i < qsizetype(items.size()); ++i)
      actions[i]->setChecked(items[i].checked);
  };
  showChecks();
  QObject::connect(submenu, &QMenu::aboutToShow, submenu, showChecks);
}

}  // namespace velmora::gui

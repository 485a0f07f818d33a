/*
 * Builds a small modal box with an icon, a text and an OK button, and a window menu, opened by
 * Alt+Space, whose entry creates that box afresh for each use.
 */
#include "gui/qt/app/about_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "gui/qt/app/language_menu.h"
#include "gui/qt/ui/main_window.h"
#include "gui/qt/ui/ui_text.h"

namespace velmora::gui {

AboutDialog::AboutDialog(const QIcon& icon, QWidget* parent) : QDialog(parent) {
  setWindowTitle(UiText("about.caption"));
  setWindowIcon(icon);
  auto* picture = new QLabel(this);
  picture->setPixmap(icon.pixmap(screens::kAboutIconSize, screens::kAboutIconSize));
  auto* text = new QLabel(UiText("about.text"), this);
  auto* ok = new QPushButton(UiText("about.ok"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* row = new QHBoxLayout;
  row->addWidget(picture);
  row->addWidget(text, 1);
  row->addWidget(ok, 0, Qt::AlignTop);
  setLayout(row);
}

QMenu* InstallWindowMenu(MainWindow* window, const QIcon& icon) {
  auto* menu = new QMenu(window);
  menu->addSeparator();
  AddLanguageMenu(*menu, *window);
  QAction* about = menu->addAction(UiText("about.menu"));
  // The icon is captured by value, as the caller's reference may be gone when the item is chosen;
  // passing the window as context ends the connection with it.
  QObject::connect(about, &QAction::triggered, window, [window, icon] {
    AboutDialog dialog(icon, window);
    dialog.exec();
  });
  auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), window);
  // The menu opens at the window's top left corner.
  QObject::connect(shortcut, &QShortcut::activated, window,
                   [window, menu] { menu->popup(window->mapToGlobal(QPoint(0, 0))); });
  return menu;
}

}  // namespace velmora::gui

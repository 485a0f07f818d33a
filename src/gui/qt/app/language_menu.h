#pragma once
// The Qt front end of the window menu's language choice (screens/main_window/language_menu.h): a
// submenu of checkable items built from the screen's menu, which decides what a choice does.
class QMenu;

namespace velmora::gui {

class MainWindow;

// Appends the submenu to `windowMenu`.
void AddLanguageMenu(QMenu& windowMenu, MainWindow& window);

}  // namespace velmora::gui

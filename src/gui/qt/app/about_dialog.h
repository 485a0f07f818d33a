#pragma once
// The Qt front end of the About box (screens/about): the icon, the text and an OK button in a
// plain Qt dialog. A new one is built each time it is asked for.
#include <QDialog>

#include "screens/about/about_box.h"

class QMenu;

namespace velmora::gui {

class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AboutDialog(const QIcon& icon, QWidget* parent = nullptr);
};

class MainWindow;

// The window menu of the main window (Alt+Space): a separator, the language choice and the About
// item. The window has no title bar, so this is the only way to them.
QMenu* InstallWindowMenu(MainWindow* window, const QIcon& icon);

}  // namespace velmora::gui

#pragma once
// The About box: the program icon, its name and version, and an OK button. A new one is built
// each time it is asked for.
#include <QDialog>

class QMenu;

namespace velmora::gui {

inline constexpr char kAboutCaption[] = "关于 Quorvel";
inline constexpr char kAboutText[] = "Quorvel 1.0 版";
inline constexpr char kAboutOkText[] = "确定";
inline constexpr char kAboutMenuText[] = "关于 Quorvel(&A)...";

class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AboutDialog(const QIcon& icon, QWidget* parent = nullptr);
};

// The window menu of the main window (Alt+Space): a separator and the About item. The window
// has no title bar, so this is the only way to it.
QMenu* InstallWindowMenu(QWidget* window, const QIcon& icon);

}  // namespace velmora::gui

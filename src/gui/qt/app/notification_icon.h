#pragma once
// The program's icon in the desktop's notification area: a double-click asks for the main
// window, its menu offers "退出", and it carries the no-keyboard warning balloon. Desktops
// without a notification area get no icon; the caller then keeps the main window reachable.
#include <memory>

#include <QIcon>
#include <QObject>
#include <QString>

#include "gui/qt/app/desktop_identity.h"
#include "screens/program/notification_area.h"
#include "screens/program/program_texts.h"

class QMenu;
class QSystemTrayIcon;

namespace velmora::gui {

inline constexpr const char* kNotificationTip = kDesktopEntryName;
using screens::kExitMenuText;
using screens::kNoKeyboardText;
using screens::kNoKeyboardTitle;
inline constexpr int kNoKeyboardBalloonMs = 100;  // the desktop raises it to its own minimum

class NotificationIcon : public QObject {
  Q_OBJECT
 public:
  // available: whether the desktop has a notification area (asked of the desktop by default).
  explicit NotificationIcon(QObject* parent = nullptr);
  NotificationIcon(bool available, QObject* parent);
  ~NotificationIcon() override;

  bool available() const { return available_; }
  bool shown() const { return shown_; }

  void Add(const QIcon& icon);
  void Remove();
  // The balloon "系统没有检测到游戏键盘！" titled "Warning" at the icon.
  void ShowNoKeyboardWarning();

  // What was last shown in a balloon (for the tests; the desktop draws the balloon itself).
  QString lastBalloonTitle() const { return lastTitle_; }
  QString lastBalloonText() const { return lastText_; }

  // The menu offered on a right-click (one item, "退出").
  QMenu* menu() const { return menu_.get(); }

 signals:
  void doubleClicked();
  void exitChosen();

 private:
  bool available_;
  bool shown_ = false;
  std::unique_ptr<QMenu> menu_;
  std::unique_ptr<QSystemTrayIcon> tray_;
  QString lastTitle_;
  QString lastText_;
};

}  // namespace velmora::gui

/*
 * Keeps the notification area icon with its one-item menu and turns clicks into signals. The menu
 * exists from construction, while the tray icon is created by the first Add and destroyed by
 * Remove. Without a notification area no tray icon is made, yet the recorded state is still
 * updated.
 */
#include "gui/qt/app/notification_icon.h"

#include <QMenu>
#include <QSystemTrayIcon>

#include "gui/qt/ui/ui_text.h"

namespace velmora::gui {

NotificationIcon::NotificationIcon(QObject* parent)
    : NotificationIcon(QSystemTrayIcon::isSystemTrayAvailable(), parent) {}

NotificationIcon::NotificationIcon(bool available, QObject* parent)
    : QObject(parent), available_(available), menu_(std::make_unique<QMenu>()) {
  QAction* exit = menu_->addAction(UiText("tray.exit"));
  connect(exit, &QAction::triggered, this, &NotificationIcon::exitChosen);
}

NotificationIcon::~NotificationIcon() { Remove(); }

void NotificationIcon::Add(const QIcon& icon) {
  // Set before the availability test, so shown() tells what was asked for, even where no icon can
  // appear.
  shown_ = true;
  if (!available_) return;
  if (!tray_) {
    tray_ = std::make_unique<QSystemTrayIcon>();
    // The tray icon does not own the menu; menu_ is declared before tray_ and therefore outlives
    // it.
    tray_->setContextMenu(menu_.get());
    connect(tray_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
      if (reason == QSystemTrayIcon::DoubleClick) emit doubleClicked();
    });
  }
  tray_->setIcon(icon);
  tray_->setToolTip(QString::fromLatin1(kNotificationTip));
  tray_->show();
}

void NotificationIcon::Remove() {
  shown_ = false;
  if (tray_) tray_->hide();
  tray_.reset();
}

void NotificationIcon::ShowNoKeyboardWarning() {
  // Recorded even when there is no tray icon to show the balloon.
  lastTitle_ = UiText("shell.no_keyboard.title");
  lastText_ = UiText("shell.no_keyboard.text");
  if (tray_) tray_->showMessage(lastTitle_, lastText_, QSystemTrayIcon::Information, kNoKeyboardBalloonMs);
}

}  // namespace velmora::gui

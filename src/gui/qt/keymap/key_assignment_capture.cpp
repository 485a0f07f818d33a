// The key assignment dialog's key capture: keys reported by the hook fill the single-key box or
// the combination box, the focus of a box chooses between them, and typed keys are kept from the
// boxes and from the dialog's own Enter and Escape handling.
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "gui/qt/app/app_context.h"
#include "gui/qt/keymap/key_assignment_dialog.h"

namespace velmora::gui {

using namespace velmora::screens;

void KeyAssignmentDialog::OnHookedKey(int vk) {
  if (hookInstalled_) screen_.KeyHooked(vk);
}

bool KeyAssignmentDialog::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn: {
      // Focus that comes back with the window (after switching windows or a message box) is no
      // choice of the user's and keeps what was captured.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
      if (watched == singleKey_) screen_.SingleKeyBoxFocused();
      if (watched == combination_) screen_.CombinationBoxFocused();
      break;
    }
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
      // While the hook captures, typed keys are for the hook alone.
      if (hookInstalled_) return true;
      break;
    default: break;
  }
  return QDialog::eventFilter(watched, event);
}

void KeyAssignmentDialog::keyPressEvent(QKeyEvent* event) {
  if (hookInstalled_) return;
  // Enter and Escape reach the focused control but never close the dialog.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: event->accept(); return;
    default: QDialog::keyPressEvent(event);
  }
}

}  // namespace velmora::gui

// Mouse and keyboard input of the main window: the screens' MainWindowInput decides; the window
// passes the pointer on, moves itself when a drag starts, and keeps Return, Escape and F1 away.
#include <memory>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include "core/keymap/assignment.h"
#include "gui/qt/app/app_context.h"
#include "gui/qt/app/desktop_identity.h"
#include "gui/qt/ui/main_window.h"
#include "gui/qt/ui/save_messages.h"
#include "screens/main_window/keyboard_picture.h"

namespace velmora::gui {

using namespace velmora::screens;

void MainWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPoint p = event->position().toPoint();
    input_.LeftPressed({p.x(), p.y()});
  }
  QDialog::mousePressEvent(event);
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
  const bool leftHeld = (event->buttons() & Qt::LeftButton) != 0;
  if (dragging_) {
    if (leftHeld) {
      move(event->globalPosition().toPoint() - dragAnchor_);
      return;
    }
    dragging_ = false;
  }
  const QPoint p = event->position().toPoint();
  const screens::PointerMoveOutcome outcome = input_.PointerMoved({p.x(), p.y()}, leftHeld);
  if (outcome.startDrag) StartWindowDrag(event->globalPosition().toPoint());
  if (outcome.repaint) RepaintAll();
  QDialog::mouseMoveEvent(event);
}

bool MainWindow::StartWindowDrag(QPoint globalPoint) {
  // The window system moves the window with the pointer where it can; otherwise the window
  // follows the pointer itself until the button is released.
  if (QWindow* window = windowHandle(); window && window->startSystemMove()) return true;
  dragging_ = true;
  dragAnchor_ = globalPoint - frameGeometry().topLeft();
  return false;
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QDialog::mouseReleaseEvent(event);
    return;
  }
  if (dragging_) {
    // The release ends the drag; it is no click.
    dragging_ = false;
    return;
  }
  const QPoint p = event->position().toPoint();
  input_.LeftReleased({p.x(), p.y()});
  QDialog::mouseReleaseEvent(event);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  // Return, Escape and F1 neither close the window nor ask for help.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_F1: event->ignore(); return;
    default: QDialog::keyPressEvent(event);
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // A move over a slider with the button up also ends the "button held" state.
  if (event->type() == QEvent::MouseMove) {
    const auto* move = static_cast<QMouseEvent*>(event);
    if ((move->buttons() & Qt::LeftButton) == 0) input_.LeftSeenUp();
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace velmora::gui

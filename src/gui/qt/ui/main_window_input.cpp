// Mouse and keyboard input of the main window: the screen's pointer rules decide (hit areas,
// actions, key hover and click, the pop-ups' own clicks, when a press may drag the window); the
// window repaints and moves itself when they ask it to.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include "gui/qt/ui/main_window.h"

namespace velmora::gui {

using namespace velmora::screens;

namespace {

Point At(const QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  return {p.x(), p.y()};
}

}  // namespace

void MainWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) screen_.LeftPressed(At(event));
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
  const PointerResult result = screen_.PointerMoved(At(event), leftHeld);
  if (result.startDrag) StartWindowDrag(event->globalPosition().toPoint());
  if (result.repaint) RepaintAll();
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
  screen_.LeftReleased(At(event));
  RepaintAll();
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
    if ((move->buttons() & Qt::LeftButton) == 0) screen_.state().mouseDown = false;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace velmora::gui

#include "gui/qt/keymap/capture_box.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace velmora::gui {

CaptureBox::CaptureBox(QWidget* parent) : QLineEdit(parent) {
  setReadOnly(true);
  setContextMenuPolicy(Qt::NoContextMenu);
  setDragEnabled(false);
  setAcceptDrops(false);
}

void CaptureBox::focusInEvent(QFocusEvent* event) {
  // A line edit selects its whole text when the focus comes by Tab (a dialog being shown gives
  // its focus widget the focus that way): the box shows the keys, not a selection.
  QLineEdit::focusInEvent(event);
  deselect();
  end(false);
}

// A click gives the box the focus (the application does that before the press arrives); it
// places no caret, starts no selection, and the middle button pastes nothing.
void CaptureBox::mousePressEvent(QMouseEvent* event) { event->accept(); }

void CaptureBox::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void CaptureBox::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void CaptureBox::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

// Typed keys (without the hook: with it they never arrive) edit nothing and select nothing; the
// dialog sees them and keeps Enter and Escape from closing it.
void CaptureBox::keyPressEvent(QKeyEvent* event) { event->ignore(); }

}  // namespace velmora::gui

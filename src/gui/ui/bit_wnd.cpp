/*
 * Feeds pointer events to button_, which decides the frame to show and whether a press or a
 * release counts as a click; the widget then repaints and emits clicked. The strip supplies the
 * frames, and button_ is told their number at each strip change.
 */
#include "gui/ui/bit_wnd.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

namespace velmora::gui {

CBitWnd::CBitWnd(QWidget* parent, int controlId) : QWidget(parent), m_nCtrlId(controlId) {
  setMouseTracking(true);
}

// Setting no strip frees an owned one and leaves a borrowed one to its caller.
CBitWnd::~CBitWnd() { SetStrip(nullptr, false); }

void CBitWnd::SetStrip(BitmapStrip* strip, bool own) {
  // Setting the same strip again must not delete it; then just the ownership flag changes.
  if (m_pStrip && m_bOwnStrip && m_pStrip != strip) delete m_pStrip;
  m_pStrip = strip;
  m_bOwnStrip = own;
  button_.SetFrameCount(FrameCount());
  update();
}

void CBitWnd::SetChecked(bool checked) {
  button_.SetChecked(checked);
  update();
}

void CBitWnd::SetSkinCursor(std::optional<QCursor> cursor) {
  m_hCursor = std::move(cursor);
  if (m_hCursor) {
    setCursor(*m_hCursor);
  } else {
    unsetCursor();
  }
}

int CBitWnd::FrameCount() const { return m_pStrip ? m_pStrip->frameCount() : 0; }

void CBitWnd::paintEvent(QPaintEvent* /*event*/) {
  if (!m_pStrip) return;
  QPainter painter(this);
  m_pStrip->Draw(button_.frame(), painter);
}

void CBitWnd::enterEvent(QEnterEvent* /*event*/) {
  button_.PointerEntered();
  update();
}

void CBitWnd::leaveEvent(QEvent* /*event*/) {
  button_.PointerLeft();
  update();
}

void CBitWnd::mouseMoveEvent(QMouseEvent* event) {
  if (m_bForwardMouse) Forward(event);
}

void CBitWnd::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const bool click = button_.LeftPressed();
  update();
  if (click) emit clicked(m_nCtrlId);
  if (m_bForwardMouse) Forward(event);
}

void CBitWnd::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  const bool click = button_.LeftReleased();
  update();
  if (click) emit clicked(m_nCtrlId);
  if (m_bForwardMouse) Forward(event);
}

void CBitWnd::Forward(QMouseEvent* event) {
  QWidget* parent = parentWidget();
  if (!parent) return;
  // The copy carries the position in the parent's coordinates: with the button at (10, 5), a press
  // at (3, 2) arrives as (13, 7).
  QMouseEvent forwarded(event->type(), mapToParent(event->position()), event->globalPosition(), event->button(),
                        event->buttons(), event->modifiers());
  QCoreApplication::sendEvent(parent, &forwarded);
}

}  // namespace velmora::gui

/*
 * Paints one frame of a strip and turns pointer events into button states and clicks. Left presses
 * and releases go to button_ first, which picks the frame and says whether this is the moment of
 * the click; the widget then schedules a repaint, emits clicked and, if set to, passes the event
 * on to its parent.
 */
#include "gui/qt/ui/image_button_widget.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

namespace velmora::gui {

ImageButtonWidget::ImageButtonWidget(QWidget* parent, int controlId) : QWidget(parent), controlId_(controlId) {
  setMouseTracking(true);
}

// Setting no strip frees the current one if the button owns it.
ImageButtonWidget::~ImageButtonWidget() { SetStrip(nullptr, false); }

void ImageButtonWidget::SetStrip(BitmapStrip* strip, bool own) {
  // Setting the same strip again must not delete it, since it stays in use; only the ownership
  // flag can change then.
  if (strip_ && ownStrip_ && strip_ != strip) delete strip_;
  strip_ = strip;
  ownStrip_ = own;
  button_.SetFrameCount(FrameCount());
  update();
}

void ImageButtonWidget::SetChecked(bool checked) {
  button_.SetChecked(checked);
  update();
}

void ImageButtonWidget::SetSkinCursor(std::optional<QCursor> cursor) {
  cursor_ = std::move(cursor);
  if (cursor_) {
    setCursor(*cursor_);
  } else {
    unsetCursor();
  }
}

int ImageButtonWidget::FrameCount() const { return strip_ ? strip_->frameCount() : 0; }

void ImageButtonWidget::paintEvent(QPaintEvent* /*event*/) {
  if (!strip_) return;
  QPainter painter(this);
  strip_->Draw(button_.frame(), painter);
}

void ImageButtonWidget::enterEvent(QEnterEvent* /*event*/) {
  button_.PointerEntered();
  update();
}

void ImageButtonWidget::leaveEvent(QEvent* /*event*/) {
  button_.PointerLeft();
  update();
}

void ImageButtonWidget::mouseMoveEvent(QMouseEvent* event) {
  if (forwardMouse_) Forward(event);
}

void ImageButtonWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const bool click = button_.LeftPressed();
  update();
  if (click) emit clicked(controlId_);
  if (forwardMouse_) Forward(event);
}

void ImageButtonWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  const bool click = button_.LeftReleased();
  update();
  if (click) emit clicked(controlId_);
  if (forwardMouse_) Forward(event);
}

void ImageButtonWidget::Forward(QMouseEvent* event) {
  QWidget* parent = parentWidget();
  if (!parent) return;
  // The position is converted because the parent reads it in its own coordinates: x 5 in a button
  // placed at x 40 arrives as 45. sendEvent delivers before it returns, so the copy can live on
  // the stack.
  QMouseEvent forwarded(event->type(), mapToParent(event->position()), event->globalPosition(), event->button(),
                        event->buttons(), event->modifiers());
  QCoreApplication::sendEvent(parent, &forwarded);
}

}  // namespace velmora::gui

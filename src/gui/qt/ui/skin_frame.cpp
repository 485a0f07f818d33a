/*
 * Carries a window's picture from its base image to the screen. BeginSkinFrame opens a painter on
 * the base image, EndSkinFrame closes it and moves the image into the SkinPresenter, and Paint
 * blits the stored picture in the window's paint event. SkinDirectPainter skips the frame and
 * alters the stored picture itself, so its changes last until the next Present.
 */
#include "gui/qt/ui/skin_frame.h"

#include <QPaintEvent>
#include <QWidget>

#include "gui/qt/ui/skin_image.h"

namespace velmora::gui {

SkinPresenter::SkinPresenter(QWidget* window) : window_(window) {
  if (window_) window_->setAttribute(Qt::WA_OpaquePaintEvent);
}

void SkinPresenter::Present(QImage picture) {
  if (picture.isNull()) return;
  picture_ = std::move(picture);
  Refresh(picture_.rect());
}

void SkinPresenter::Paint(QPaintEvent* /*event*/) {
  if (!window_ || picture_.isNull()) return;
  QPainter painter(window_);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(0, 0, picture_);
}

void SkinPresenter::Refresh(const QRect& area) {
  // Inside the window's own paint event the caller blits the stored picture itself; asking for
  // another paint there would repaint forever.
  if (!window_ || area.isEmpty() || window_->testAttribute(Qt::WA_WState_InPaintEvent)) return;
  // This only queues a paint event; Paint then draws the picture stored by that time.
  window_->update(area);
}

SkinFrame::SkinFrame(SkinPresenter* window, QImage buffer)
    : window_(window), buffer_(std::move(buffer)), painter_(std::make_unique<QPainter>()) {
  // Without a base picture the painter stays inactive, and the drawing primitives return early on
  // it.
  if (!buffer_.isNull()) painter_->begin(&buffer_);
}

SkinFrame::SkinFrame(SkinFrame&& other) noexcept
    : window_(std::exchange(other.window_, nullptr)),
      buffer_(std::move(other.buffer_)),
      painter_(std::move(other.painter_)) {}

SkinFrame& SkinFrame::operator=(SkinFrame&& other) noexcept {
  if (this != &other) {
    if (painter_ && painter_->isActive()) painter_->end();
    window_ = std::exchange(other.window_, nullptr);
    buffer_ = std::move(other.buffer_);
    painter_ = std::move(other.painter_);
  }
  return *this;
}

SkinFrame::~SkinFrame() {
  if (painter_ && painter_->isActive()) painter_->end();
}

SkinFrame BeginSkinFrame(SkinPresenter& window, const QString& folder, const QString& baseFileName) {
  SkinImage base = LoadSkinImage(SkinPicturePath(folder, baseFileName));
  // Read the size before the pixels are moved into the frame.
  window.skinSize_ = base.pixels.size();
  if (base.isNull()) window.skinSize_ = QSize(0, 0);
  // The cached picture is shared; drawing on the back buffer detaches it into a copy of its own.
  return SkinFrame(&window, std::move(base.pixels));
}

void EndSkinFrame(SkinFrame& frame) {
  if (!frame.painter_) return;
  // The painter must let go of the buffer before the image is moved to the presenter.
  if (frame.painter_->isActive()) frame.painter_->end();
  if (frame.window_) frame.window_->Present(std::move(frame.buffer_));
  frame.buffer_ = QImage();
  // Clearing the window makes a second EndSkinFrame on this frame harmless.
  frame.window_ = nullptr;
}

SkinDirectPainter::SkinDirectPainter(SkinPresenter& window, const QRect& area) : window_(window), area_(area) {
  // Do not present a new picture while this object lives, since that replaces the image being
  // drawn on.
  if (!window_.picture_.isNull()) painter_.begin(&window_.picture_);
}

SkinDirectPainter::~SkinDirectPainter() {
  if (!painter_.isActive()) return;
  // End painting first, so that the repaint reads a finished picture.
  painter_.end();
  window_.Refresh(area_);
}

}  // namespace velmora::gui

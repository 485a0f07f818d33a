#pragma once
// Composing a skinned window. A window is painted in one frame: BeginSkinFrame loads the window's
// base picture, which becomes both the background and the back buffer; the caller draws into it
// with the primitives of skin_draw.h; EndSkinFrame hands the finished picture to the window's
// SkinPresenter, which puts it on screen. Qt paints a widget only inside its paint event, so the
// presenter keeps the picture and blits it there; a frame may be composed from any handler of the
// UI thread (a click, a timer, a message from another part) and still reaches the screen at once.
//
//   SkinFrame frame = BeginSkinFrame(presenter_, pngPath_, "main.png");
//   DrawSkinImage(frame.dc(), pngPath_, "logo.png", 19, 32);
//   EndSkinFrame(frame);
//
// The window calls presenter_.Paint(event) from its paintEvent. If the paintEvent itself composes
// a frame first, EndSkinFrame only stores the picture and the paint event blits it.
#include <memory>

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>

class QPaintEvent;
class QWidget;

namespace velmora::gui {

class SkinFrame;
class SkinPresenter;
SkinFrame BeginSkinFrame(SkinPresenter& window, const QString& folder, const QString& baseFileName);

class SkinPresenter {
 public:
  // The window never erases its background: every pixel comes from the presented picture.
  explicit SkinPresenter(QWidget* window);

  QWidget* window() const { return window_; }

  // The picture now on screen (null before the first frame with a base picture).
  const QImage& picture() const { return picture_; }
  // The size of the base picture of the last frame begun; 0 x 0 when it was missing.
  QSize skinSize() const { return skinSize_; }

  // Shows picture: stores it and repaints the window now (only stores it while the window is
  // inside its own paint event). A null picture leaves what is on screen.
  void Present(QImage picture);

  // Blits the stored picture at (0, 0); call from the window's paintEvent.
  void Paint(QPaintEvent* event);

 private:
  friend class SkinDirectPainter;
  friend class SkinFrame;
  friend SkinFrame BeginSkinFrame(SkinPresenter& window, const QString& folder, const QString& baseFileName);
  void Refresh(const QRect& area);

  QWidget* window_;
  QImage picture_;
  QSize skinSize_;
};

class SkinFrame {
 public:
  SkinFrame(SkinFrame&&) noexcept;
  SkinFrame& operator=(SkinFrame&&) noexcept;
  ~SkinFrame();

  // The painter on the back buffer; inactive (draws nothing) when the base picture was missing.
  QPainter& dc() { return *painter_; }
  int width() const { return buffer_.width(); }
  int height() const { return buffer_.height(); }
  bool isNull() const { return buffer_.isNull(); }

 private:
  friend SkinFrame BeginSkinFrame(SkinPresenter& window, const QString& folder, const QString& baseFileName);
  friend void EndSkinFrame(SkinFrame& frame);
  SkinFrame(SkinPresenter* window, QImage buffer);

  SkinPresenter* window_ = nullptr;
  QImage buffer_;
  std::unique_ptr<QPainter> painter_;
};

// Loads folder/baseFileName as the back buffer and records its size in the presenter.
SkinFrame BeginSkinFrame(SkinPresenter& window, const QString& folder, const QString& baseFileName);
// Finishes the frame and shows it; a frame without a base picture shows nothing. The frame is
// empty afterwards.
void EndSkinFrame(SkinFrame& frame);

// Draws straight onto the picture on screen, outside a frame (a slider skin that changed between
// two full repaints). When the painter goes out of scope, area is repainted. Inactive when the
// window has no picture yet.
class SkinDirectPainter {
 public:
  SkinDirectPainter(SkinPresenter& window, const QRect& area);
  ~SkinDirectPainter();
  SkinDirectPainter(const SkinDirectPainter&) = delete;
  SkinDirectPainter& operator=(const SkinDirectPainter&) = delete;

  QPainter& dc() { return painter_; }

 private:
  SkinPresenter& window_;
  QRect area_;
  QPainter painter_;
};

}  // namespace velmora::gui

#pragma once
// A slider that never paints itself. It keeps the position, the keyboard and the mouse behaviour
// of a horizontal slider and tells its owner whenever it may have changed (sliderSkinMoved, the
// WM_SLIDER_MOVED of the owner); the owner paints the slider's skin at the slider's rectangle in
// its own picture: the filled track (bitmap 140) left of the thumb, the empty track (bitmap 139)
// right of it and a 15 x 14 piece of "Thumb.png" (DrawBitSliderSkin below).
//
// Geometry: the channel starts kChannelInset pixels from the left edge and runs to the right edge;
// the thumb is kThumbWidth pixels wide and travels along the channel. The painted thumb is
// centred on that thumb and shifted kThumbShift pixels left, so it runs from x 0 to
// width - kThumbWidth - kChannelInset.
//
// A press on the painted thumb grabs it where it was pressed; a press anywhere else on the track
// first moves the slider to the step nearest the press (exact halves round up) and grabs the
// thumb there. Either way the thumb then follows the pointer until the button is released. The
// mouse wheel never changes the slider.
#include <memory>
#include <optional>

#include <QRect>
#include <QSlider>
#include <QString>

#include "gui/qt/ui/image_button_widget.h"
#include "gui/qt/ui/bitmap_strip.h"
#include "screens/bitmap_slider.h"

class QPainter;

namespace velmora::gui {

class BitmapSliderWidget : public QSlider {
  Q_OBJECT

 public:
  static constexpr int kThumbWidth = screens::BitmapSlider::kThumbWidth;
  static constexpr int kThumbHeight = screens::BitmapSlider::kThumbHeight;
  static constexpr int kChannelInset = screens::BitmapSlider::kChannelInset;
  static constexpr int kThumbShift = screens::BitmapSlider::kThumbShift;
  static constexpr int kEmptyTrackBitmap = screens::BitmapSlider::kEmptyTrackPicture;
  static constexpr int kFilledTrackBitmap = screens::BitmapSlider::kFilledTrackPicture;
  static constexpr int kThumbBitmap = 141;

  explicit BitmapSliderWidget(QWidget* parent = nullptr);
  ~BitmapSliderWidget() override;

  // Creates the hidden thumb window (once; later calls do nothing).
  void CreateThumb();
  // Loads both track bitmaps and sizes the slider to them (220 x 17), position kept.
  void LoadTrackBitmaps();

  // Computes where the painted thumb goes and tells the owner (sliderSkinMoved).
  void NotifyOwner();

  int thumbX() const { return thumbX_; }
  int thumbY() const { return thumbY_; }
  int controlId() const { return controlId_; }
  void SetControlId(int id) { controlId_ = id; }
  void SetThumbOffset(int offset) { thumbOffset_ = offset; }
  const BitmapStrip* filledTrack() const { return filled_.get(); }
  const BitmapStrip* emptyTrack() const { return empty_.get(); }
  ImageButtonWidget* thumbWindow() const { return thumbWidget_; }

  // The channel and the thumb in slider client pixels, as the slider's own geometry has them.
  QRect ChannelRect() const;
  QRect NativeThumbRect() const;

  // The position a click at client x selects (before the slider clamps it to its range):
  // (max - min) * offset / channel width, rounded half up, offset measured from the channel start.
  int PositionForClick(int x) const;

  // Where the owner paints the thumb, in slider client pixels (the whole height of the slider).
  QRect PaintedThumbRect() const;
  // The position whose painted thumb starts nearest to client x = left (clamped to the range).
  int PositionForPaintedThumbLeft(int left) const;

  // The screens' slider geometry at the current size, range and position.
  screens::BitmapSlider Geometry() const;

 signals:
  // The slider may have moved: the owner compares the position with the one it last drew.
  void sliderSkinMoved(int controlId);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  int thumbX_ = 0;
  int thumbY_ = 0;
  int controlId_ = 0;
  ImageButtonWidget* thumbWidget_ = nullptr;
  std::unique_ptr<BitmapStrip> filled_;
  std::unique_ptr<BitmapStrip> empty_;
  int thumbOffset_ = 0;
  // While the left button holds the thumb: the pointer's distance from the painted thumb's left.
  std::optional<int> dragGrab_;
};

// The owner's slider skin, drawn into dc at rect (the slider's rectangle in the owner's picture):
// bitmap 140 from (0, 0), x wide, at rect's top-left; bitmap 139 from (x, 0) to the right end at
// (left + x, top); then the 15 x 14 top-left piece of skinFolder/"Thumb.png" at
// (left + x, top + y + 1). Missing pictures draw nothing.
void DrawBitSliderSkin(QPainter& dc, const QRect& rect, int x, int y, const QString& skinFolder);

}  // namespace velmora::gui

/*
 * Gives a slider its position, keyboard and mouse behaviour while its picture is painted
 * elsewhere. The current size, range and position go into a temporary screens::BitmapSlider, and
 * both the Qt style and the mouse handlers read their rectangles from it. Press, move and release
 * share dragGrab_, which is set only while the left button holds the thumb. Press and drag call
 * update(), and the paint event that follows tells the owner. DrawBitSliderSkin is the matching
 * painter and needs no widget, only a position and the skin folder.
 */
#include "gui/qt/ui/bitmap_slider_widget.h"

#include <algorithm>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include "gui/qt/ui/skin_draw.h"
#include "gui/qt/ui/skin_image.h"
#include "gui/qt/ui/skin_resources.h"
#include "screens/bitmap_slider.h"

namespace velmora::gui {
namespace {

// The slider's own geometry is the screens' BitmapSlider: the style reports its channel and thumb
// so that Qt's own paging and keyboard handling agree with what is painted.
screens::BitmapSlider GeometryOf(const QStyleOptionSlider& option) {
  screens::BitmapSlider geometry({option.rect.width(), option.rect.height()}, option.minimum, option.maximum);
  // Takes sliderPosition, not sliderValue: the two differ during a drag when tracking is off, and
  // the geometry has to follow the thumb.
  geometry.SetValue(option.sliderPosition);
  return geometry;
}

QRect ToQRect(const screens::Rect& r, const QPoint& origin) {
  return QRect(origin.x() + r.left, origin.y() + r.top, r.width, r.height);
}

class BitSliderStyle : public QProxyStyle {
 public:
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                       const QWidget* widget) const override {
    if (control == CC_Slider) {
      if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
        const screens::BitmapSlider geometry = GeometryOf(*slider);
        if (sub == SC_SliderGroove) return ToQRect(geometry.ChannelRect(), slider->rect.topLeft());
        if (sub == SC_SliderHandle) return ToQRect(geometry.ThumbRect(), slider->rect.topLeft());
      }
    }
    return QProxyStyle::subControlRect(control, option, sub, widget);
  }

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_SliderLength) return BitmapSliderWidget::kThumbWidth;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

// One style object serves all these sliders. setStyle does not take ownership, so the style is
// parented to qApp and dies with it; the QPointer then reads null, and a later call builds a new
// style instead of returning a dangling pointer.
QStyle* SharedSliderStyle() {
  static QPointer<BitSliderStyle> style;
  if (!style) {
    style = new BitSliderStyle;
    style->setParent(qApp);
  }
  return style;
}

}  // namespace

BitmapSliderWidget::BitmapSliderWidget(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  setStyle(SharedSliderStyle());
  setTickPosition(QSlider::NoTicks);
  setMouseTracking(true);
}

BitmapSliderWidget::~BitmapSliderWidget() = default;

void BitmapSliderWidget::CreateThumb() {
  if (thumbWidget_) return;
  thumbWidget_ = new ImageButtonWidget(this, 0);
  // The button owns the strip (own = true) and the slider owns the button as its child, so neither
  // is deleted here.
  thumbWidget_->SetStrip(new BitmapStrip(kThumbBitmap, kThumbWidth, kThumbHeight), true);
  thumbWidget_->setGeometry(0, 0, kThumbWidth, kThumbHeight);
  thumbWidget_->SetForwardMouse(true);
  thumbWidget_->hide();
}

void BitmapSliderWidget::LoadTrackBitmaps() {
  empty_ = std::make_unique<BitmapStrip>(kEmptyTrackBitmap);
  filled_ = std::make_unique<BitmapStrip>(kFilledTrackBitmap);
  const QSize size = filled_->bitmapSize();
  // Only the filled track sets the size; if it failed to load, the slider keeps the size it had.
  if (!size.isEmpty()) resize(size);
}

QRect BitmapSliderWidget::ChannelRect() const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
}

QRect BitmapSliderWidget::NativeThumbRect() const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

screens::BitmapSlider BitmapSliderWidget::Geometry() const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  return GeometryOf(option);
}

int BitmapSliderWidget::PositionForClick(int x) const { return Geometry().ValueForClick(x); }

QRect BitmapSliderWidget::PaintedThumbRect() const { return ToQRect(Geometry().PaintedThumbRect(), QPoint(0, 0)); }

int BitmapSliderWidget::PositionForPaintedThumbLeft(int left) const { return Geometry().ValueForPaintedThumbLeft(left); }

// thumbX_ and thumbY_ are stored before the signal, so a directly connected slot already reads the
// new values.
void BitmapSliderWidget::NotifyOwner() {
  thumbX_ = PaintedThumbRect().left();
  thumbY_ = thumbOffset_;
  emit sliderSkinMoved(controlId_);
  if (thumbWidget_) thumbWidget_->hide();
}

void BitmapSliderWidget::paintEvent(QPaintEvent* /*event*/) {
  // The slider never draws itself; the owner paints its skin.
  NotifyOwner();
}

void BitmapSliderWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QSlider::mousePressEvent(event);
    return;
  }
  // The native thumb lies kThumbShift pixels right of the painted one, so the slider's own press
  // handling would grab only part of what the user sees. The slider takes the press itself.
  const QPoint at = event->position().toPoint();
  if (!PaintedThumbRect().contains(at)) setValue(PositionForClick(at.x()));
  // Measured after the jump above, so the grab refers to where the thumb is now. With the painted
  // thumb at left 60, a press at 65 stores 5; moving the pointer to 80 then asks for the step
  // whose thumb starts nearest to 75.
  dragGrab_ = at.x() - PaintedThumbRect().left();
  setSliderDown(true);
  update();
  event->accept();
}

void BitmapSliderWidget::mouseMoveEvent(QMouseEvent* event) {
  // Runs before the position changes, so it reports the state up to now; the step made below
  // reaches the owner through update() and paintEvent.
  NotifyOwner();
  if (dragGrab_ && (event->buttons() & Qt::LeftButton)) {
    setSliderPosition(PositionForPaintedThumbLeft(qRound(event->position().x()) - *dragGrab_));
    update();
  }
  event->accept();
}

void BitmapSliderWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragGrab_) {
    QSlider::mouseReleaseEvent(event);
    return;
  }
  dragGrab_.reset();
  setSliderDown(false);
  update();
  event->accept();
}

void BitmapSliderWidget::wheelEvent(QWheelEvent* event) {
  // The wheel never changes a slider.
  event->accept();
}

// Each track is copied from the same column it lands on, so the two pictures meet without a shift.
// With rect 220 wide and x = 60, columns 0 to 59 come from the filled track and 60 to 219 from the
// empty one. At x = 0 the filled part is skipped, at x = 220 the empty part.
void DrawBitSliderSkin(QPainter& dc, const QRect& rect, int x, int y, const QString& skinFolder) {
  if (!dc.isActive()) return;
  const int height = rect.height();
  if (x > 0) {
    CopySkinPixels(dc, rect.topLeft(), LoadBitmapResource(BitmapSliderWidget::kFilledTrackBitmap), QRect(0, 0, x, height));
  }
  const int rest = rect.width() - x;
  if (rest > 0) {
    CopySkinPixels(dc, QPoint(rect.left() + x, rect.top()), LoadBitmapResource(BitmapSliderWidget::kEmptyTrackBitmap),
                   QRect(x, 0, rest, height));
  }
  DrawSkinImagePart(dc, SkinPicturePath(skinFolder, QStringLiteral("Thumb.png")), 0, 0, BitmapSliderWidget::kThumbWidth,
                    BitmapSliderWidget::kThumbHeight, rect.left() + x, rect.top() + y + 1);
}

}  // namespace velmora::gui

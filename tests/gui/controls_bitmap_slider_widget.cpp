// The skinned slider: where a click puts it, the wheel that never moves it, and the notices that
// let its owner paint the skin (with the painted thumb's place).
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest>

#include "gui/qt/ui/bitmap_slider_widget.h"
#include "gui/qt/ui/skin_resources.h"

using namespace velmora::gui;

namespace {

// The owner: counts wheel turns that reach it.
class Owner : public QWidget {
 public:
  int wheels = 0;

 protected:
  void wheelEvent(QWheelEvent* event) override {
    ++wheels;
    event->accept();
  }
};

// The size of the track in pixels. With the channel inset of 10 the channel is 210 pixels long,
// which is the divisor in the click examples below.
constexpr int kWidth = 220;
constexpr int kHeight = 17;
constexpr int kChannelStart = BitmapSliderWidget::kChannelInset;
constexpr int kChannelWidth = kWidth - BitmapSliderWidget::kChannelInset;

}  // namespace

// Drives the slider through real widget events and reads back its value, its notices and its
// painted thumb. The tests that need a live slider call Make() first;
// ownerSkinSplitsTheTrackAtTheThumb() paints into an image and needs no widget.
class BitSliderTest : public QObject {
  Q_OBJECT

 private:
  // Owns the whole widget tree. slider_ is a plain pointer to a child of it, so it dies with the
  // owner and must not be deleted separately.
  std::unique_ptr<Owner> owner_;
  BitmapSliderWidget* slider_ = nullptr;

  // Builds a shown owner with a slider at a known place, range and position. A QVERIFY that fails
  // here marks the test as failed but returns from Make() alone, so the caller's next lines still
  // run.
  void Make(int maximum, int position) {
    owner_ = std::make_unique<Owner>();
    owner_->resize(300, 60);
    slider_ = new BitmapSliderWidget(owner_.get());
    slider_->setGeometry(28, 20, kWidth, kHeight);
    slider_->setRange(0, maximum);
    slider_->setSingleStep(1);
    slider_->setPageStep(1);
    slider_->setValue(position);
    // The id comes back as the first argument of sliderSkinMoved, which is how the keyboard test
    // recognises this slider.
    slider_->SetControlId(1010);
    owner_->show();
    QVERIFY(QTest::qWaitForWindowExposed(owner_.get()));
  }

 private slots:
  // QtTest calls this after each test function and after each data row, so no slider position is
  // carried from one row to the next.
  void cleanup() {
    owner_.reset();
    slider_ = nullptr;
  }

  void clickMovesToTheNearestStep_data() {
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("offset");  // from the channel start
    QTest::addColumn<int>("expected");
    // Report rate 0..3: 70 pixels a step.
    QTest::newRow("exact half rounds up") << 3 << 0 << 35 << 1;
    // 34 * 3 / 210 is 0.486 and rounds to 0, while one pixel more gives exactly 0.5 and rounds to
    // 1.
    QTest::newRow("just below the half") << 3 << 0 << 34 << 0;
    QTest::newRow("one and a half") << 3 << 3 << 105 << 2;
    QTest::newRow("channel start") << 3 << 2 << 0 << 0;
    // The click lands at x = 10 - 8 = 2, inside the widget but left of the channel, so the
    // negative offset must be clamped.
    QTest::newRow("left of the channel clamps to 0") << 3 << 2 << -8 << 0;
    QTest::newRow("right end") << 3 << 0 << kChannelWidth - 1 << 3;
    // Speed 0..9 and brightness 0..50.
    QTest::newRow("speed middle of the channel") << 9 << 0 << 105 << 5;
    // 104 * 9 / 210 is 4.457, so the result is 4; offset 105 in the row above gives exactly 4.5
    // and goes up to 5.
    QTest::newRow("speed just under the half of step 4") << 9 << 9 << 104 << 4;
    QTest::newRow("brightness exact step") << 50 << 0 << 21 << 5;
    QTest::newRow("brightness half step") << 50 << 0 << 23 << 5;  // 5.476
    QTest::newRow("brightness over the half") << 50 << 50 << 24 << 6;  // 5.714
  }
  void clickMovesToTheNearestStep() {
    QFETCH(int, maximum);
    QFETCH(int, start);
    QFETCH(int, offset);
    QFETCH(int, expected);
    Make(maximum, start);
    QTest::mouseClick(slider_, Qt::LeftButton, {}, QPoint(kChannelStart + offset, kHeight / 2));
    QCOMPARE(slider_->value(), expected);
  }

  // A press and a drag, in slider pixels: the thumb follows the pointer from wherever it was
  // grabbed. The brightness slider (0..50) paints its thumb at 195 p / 50.
  void dragFollowsThePointer_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("pressX");
    QTest::addColumn<int>("dragBy");
    QTest::addColumn<int>("afterPress");
    QTest::addColumn<int>("afterDrag");
    // Position 10: painted thumb 39..53 (the native one lies 10 pixels right of it).
    QTest::newRow("left end of the painted thumb") << 10 << 39 << 78 << 10 << 30;
    // The painted thumb starts at 195 * 10 / 50 = 39. Dragged by 78 it reaches 117, and 117 * 50 /
    // 195 = 30. The grab point drops out of the sum, so the rows for the left end, middle and
    // right end expect the same result.
    QTest::newRow("middle of the painted thumb") << 10 << 46 << 78 << 10 << 30;
    QTest::newRow("right end of the painted thumb") << 10 << 53 << 78 << 10 << 30;
    QTest::newRow("dragged past the left end") << 10 << 40 << -100 << 10 << 0;
    // On the track: the press moves the slider there (10 + 42: 50 * 42 / 210 = 10), the thumb
    // then starts at 39 and follows from there.
    QTest::newRow("track press, then dragged") << 40 << 52 << 39 << 10 << 20;
    // Offset 105 gives 50 * 105 / 210 = 25. The move by 0 pixels then checks that a press on the
    // track does not make the thumb jump again.
    QTest::newRow("track press right of the thumb") << 0 << 115 << 0 << 25 << 25;
  }
  void dragFollowsThePointer() {
    QFETCH(int, start);
    QFETCH(int, pressX);
    QFETCH(int, dragBy);
    QFETCH(int, afterPress);
    QFETCH(int, afterDrag);
    Make(50, start);
    slider_->CreateThumb();
    const int y = kHeight / 2;
    QTest::mousePress(slider_, Qt::LeftButton, {}, QPoint(pressX, y));
    QCOMPARE(slider_->value(), afterPress);
    // A drag is a move event with no button as its cause and the left button among those held.
    // Without the held button it would be plain hovering.
    QMouseEvent move(QEvent::MouseMove, QPointF(pressX + dragBy, y), slider_->mapToGlobal(QPointF(pressX + dragBy, y)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(slider_, &move);
    QTest::mouseRelease(slider_, Qt::LeftButton, {}, QPoint(pressX + dragBy, y));
    QCOMPARE(slider_->value(), afterDrag);
    QVERIFY(!slider_->isSliderDown());
  }

  void wheelNeverMovesTheSlider() {
    Make(9, 4);
    // One wheel notch is 120 in Qt, so this tries one notch each way and then four at once.
    for (const int delta : {120, -120, 480}) {
      const QPointF at(100, 8);
      QWheelEvent wheel(at, slider_->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QApplication::sendEvent(slider_, &wheel);
      // Qt offers a wheel event that is not accepted to the parent widget, so acceptance is what
      // keeps the owner's counter at 0.
      QVERIFY(wheel.isAccepted());
    }
    QCOMPARE(slider_->value(), 4);
    QCOMPARE(owner_->wheels, 0);  // answered by the slider, not passed on
  }

  void keyboardChangeNotifiesTheOwnerAtPaint() {
    Make(9, 4);
    owner_->activateWindow();
    slider_->setFocus();
    QSignalSpy moved(slider_, &BitmapSliderWidget::sliderSkinMoved);
    QTest::keyClick(slider_, Qt::Key_Right);
    QCOMPARE(slider_->value(), 5);
    // The notice is sent while painting, which happens once the event loop runs, so the test waits
    // instead of checking at once.
    QTRY_VERIFY(!moved.isEmpty());
    QCOMPARE(moved.last().at(0).toInt(), 1010);
    // The painted thumb is placed from the native one, shifted left by a fixed distance.
    QCOMPARE(slider_->thumbX(), slider_->NativeThumbRect().left() - BitmapSliderWidget::kThumbShift);
  }

  void mouseMoveNotifiesTheOwner() {
    Make(3, 1);
    QSignalSpy moved(slider_, &BitmapSliderWidget::sliderSkinMoved);
    QTest::mouseMove(slider_, QPoint(50, 8));
    QVERIFY(!moved.isEmpty());
  }

  void paintedThumbRunsAlongTheTrack_data() {
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("thumbX");
    // The thumb's left edge can travel the channel less its own width, 210 - 15 = 195. Position 1
    // of 3 therefore lies at 195 / 3 = 65.
    const int last = kChannelWidth - BitmapSliderWidget::kThumbWidth;  // 195
    QTest::newRow("report rate 0") << 3 << 0 << 0;
    QTest::newRow("report rate 1") << 3 << 1 << 65;
    QTest::newRow("report rate 3") << 3 << 3 << last;
    QTest::newRow("brightness 50") << 50 << 50 << last;
    QTest::newRow("speed 0") << 9 << 0 << 0;
  }
  void paintedThumbRunsAlongTheTrack() {
    QFETCH(int, maximum);
    QFETCH(int, position);
    QFETCH(int, thumbX);
    Make(maximum, position);
    slider_->CreateThumb();
    slider_->SetThumbOffset(3);
    // Asking for the notice directly brings the thumb's place up to date without waiting for a
    // paint.
    slider_->NotifyOwner();
    QCOMPARE(slider_->thumbX(), thumbX);
    QCOMPARE(slider_->thumbY(), 3);
    // The thumb has a widget of its own but it stays hidden, as the owner paints the picture.
    QVERIFY(!slider_->thumbWindow()->isVisible());
    QCOMPARE(slider_->thumbWindow()->size(), QSize(BitmapSliderWidget::kThumbWidth, BitmapSliderWidget::kThumbHeight));
  }

  void trackBitmapsGiveTheSliderItsSize() {
    Make(3, 0);
    // Starts from a wrong size so that the 220 x 17 checked below can come only from loading the
    // bitmaps; the position must survive the resize.
    slider_->resize(30, 10);
    slider_->LoadTrackBitmaps();
    QCOMPARE(slider_->size(), QSize(220, 17));
    QCOMPARE(slider_->pos(), QPoint(28, 20));
    QCOMPARE(slider_->filledTrack()->frameCount(), 1);
  }

  void ownerSkinSplitsTheTrackAtTheThumb() {
    QTemporaryDir skin;
    QImage thumb(15, 14, QImage::Format_RGB32);
    thumb.fill(qRgb(1, 2, 3));
    // A different colour in the bottom right corner shows that the thumb is drawn to its full 15 x
    // 14 and is not cut or scaled.
    thumb.setPixel(14, 13, qRgb(4, 5, 6));
    QVERIFY(thumb.save(skin.filePath("Thumb.png")));
    const QImage filled = LoadBitmapResource(BitmapSliderWidget::kFilledTrackBitmap);
    const QImage empty = LoadBitmapResource(BitmapSliderWidget::kEmptyTrackBitmap);
    QVERIFY(!filled.isNull() && !empty.isNull());

    QImage owner(300, 60, QImage::Format_RGB32);
    owner.fill(Qt::white);
    const QRect rect(28, 20, kWidth, kHeight);
    const int x = 60;
    {
      // The inner scope ends the painter before the pixels of the image are read.
      QPainter dc(&owner);
      DrawBitSliderSkin(dc, rect, x, 0, skin.path());
    }
    QCOMPARE(owner.pixel(28 + 5, 20 + 8), filled.pixel(5, 8));
    QCOMPARE(owner.pixel(28 + x - 1, 20 + 8), filled.pixel(x - 1, 8));
    // The thumb covers track columns 60 to 74, so column 80 is the first sample that lies clearly
    // in the empty part.
    QCOMPARE(owner.pixel(28 + x + 20, 20 + 8), empty.pixel(x + 20, 8));
    QCOMPARE(owner.pixel(28 + kWidth - 1, 20 + 16), empty.pixel(kWidth - 1, 16));
    // The 15 x 14 thumb one pixel below the track's top; nothing right of the track.
    QCOMPARE(owner.pixel(28 + x, 20 + 1), qRgb(1, 2, 3));
    QCOMPARE(owner.pixel(28 + x + 14, 20 + 14), qRgb(4, 5, 6));
    QCOMPARE(owner.pixel(28 + kWidth, 20 + 8), qRgb(255, 255, 255));
  }

  void createThumbOnlyOnce() {
    Make(3, 0);
    slider_->CreateThumb();
    ImageButtonWidget* first = slider_->thumbWindow();
    slider_->CreateThumb();
    QCOMPARE(slider_->thumbWindow(), first);
  }
};

QTEST_MAIN(BitSliderTest)
#include "controls_bitmap_slider_widget.moc"

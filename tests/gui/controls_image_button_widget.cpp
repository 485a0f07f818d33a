// The bitmap button and its strip: which frame shows on hover, press, release and leave for
// strips of one, two and three frames, toggling, forwarding and how a strip is cut.
#include <QEnterEvent>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

#include "gui/qt/ui/image_button_widget.h"
#include "gui/qt/ui/bitmap_strip.h"

using namespace velmora::gui;

namespace {

// Tests the bitmap button and its strip with small pictures whose frames are flat colours, so one
// pixel tells which frame was drawn. Strip() makes the picture, BitmapStrip cuts it, and
// ImageButtonWidget picks a frame by its state. Hover() and Leave() send the events that move the
// state, together with QtTest's presses and releases. The later tests use BitmapStrip without a
// button to check cutting and drawing.
const QRgb kFrameColours[] = {qRgb(10, 10, 10), qRgb(200, 0, 0), qRgb(0, 200, 0)};

// frames side by side, 8 x 6 each, frame i in kFrameColours[i].
QImage Strip(int frames) {
  // The count must be from 1 to 3, because each frame takes its colour from the three-entry table.
  QImage image(8 * frames, 6, QImage::Format_RGB32);
  for (int i = 0; i < frames; ++i) {
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x) image.setPixel(8 * i + x, y, kFrameColours[i]);
  }
  return image;
}

// Records where presses arrive in its own coordinates, which lets the forwarding test see both
// that a press came through and how it was translated.
class Parent : public QWidget {
 public:
  QList<QPoint> presses;

 protected:
  void mousePressEvent(QMouseEvent* event) override { presses << event->position().toPoint(); }
};

// Sends the enter event straight to the widget, so the result does not depend on where the real
// pointer is.
void Hover(QWidget* w) {
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
  QApplication::sendEvent(w, &enter);
}

void Leave(QWidget* w) {
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(w, &leave);
}

}  // namespace

class BitWndTest : public QObject {
  Q_OBJECT

 private slots:
  void faceFollowsTheMouse_data() {
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("hover");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("released");
    QTest::addColumn<int>("left");
    QTest::newRow("one frame never changes") << 1 << 0 << 0 << 0 << 0;
    // With two frames there is no frame 2 for the pressed state, so the button falls back to frame
    // 0 and returns to the hot frame on release.
    QTest::newRow("two frames: hot on hover, normal when pressed") << 2 << 1 << 0 << 1 << 0;
    QTest::newRow("three frames: pressed face") << 3 << 1 << 2 << 1 << 0;
  }
  void faceFollowsTheMouse() {
    QFETCH(int, frames);
    QFETCH(int, hover);
    QFETCH(int, pressed);
    QFETCH(int, released);
    QFETCH(int, left);
    Parent parent;
    auto* button = new ImageButtonWidget(&parent, 7);
    button->SetStrip(new BitmapStrip(Strip(frames), 8, 6), true);
    button->setGeometry(4, 4, 8, 6);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    Hover(button);
    QCOMPARE(button->state(), hover);
    // Compares the drawn pixel as well as the state number, so a right state with a wrong frame
    // would still fail.
    QCOMPARE(button->grab().toImage().pixel(3, 3), kFrameColours[hover]);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(button->state(), pressed);
    QCOMPARE(button->grab().toImage().pixel(3, 3), kFrameColours[pressed]);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(button->state(), released);
    Leave(button);
    QCOMPARE(button->state(), left);
  }

  void toggleStaysCheckedUntilPressedAgain() {
    ImageButtonWidget button(nullptr, 3);
    button.SetStrip(new BitmapStrip(Strip(3), 8, 6), true);
    button.SetToggle(true);
    button.resize(8, 6);
    // In toggle mode the press flips the checked flag. Release, hover and leave then keep frame 2,
    // and only the second press brings back frame 0.
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(1, 1));
    QVERIFY(button.checked());
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(button.state(), 2);  // a checked button keeps its face on release
    Hover(&button);
    QCOMPARE(button.state(), 2);
    Leave(&button);
    QCOMPARE(button.state(), 2);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(1, 1));
    QVERIFY(!button.checked());
    QCOMPARE(button.state(), 0);
  }

  void clickIsAnnouncedOnReleaseOrPress() {
    ImageButtonWidget button(nullptr, 42);
    button.resize(8, 6);
    QSignalSpy clicked(&button, &ImageButtonWidget::clicked);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(clicked.count(), 0);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(clicked.count(), 1);
    // The signal's argument is the id given to the constructor, so one slot can serve several
    // buttons.
    QCOMPARE(clicked.at(0).at(0).toInt(), 42);

    // From here the press announces the click, and the release after it must stay silent, or each
    // click would count twice.
    button.SetNotifyOnPress(true);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(clicked.count(), 2);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(clicked.count(), 2);
  }

  void forwardsMouseToTheParentInItsCoordinates() {
    Parent parent;
    auto* button = new ImageButtonWidget(&parent);
    button->setGeometry(30, 20, 8, 6);
    button->SetForwardMouse(true);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(2, 3));
    // The button sits at (30, 20), so a press at (2, 3) inside it is (32, 23) for the parent.
    QCOMPARE(parent.presses, QList<QPoint>{QPoint(32, 23)});
  }

  void stripIsCutIntoFrames() {
    // A frame height of 0 means the full height of the picture: 24 x 6 cut by width 8 gives three
    // frames of 8 x 6.
    const BitmapStrip horizontal(Strip(3), 8, 0);
    QCOMPARE(horizontal.frameCount(), 3);
    QVERIFY(!horizontal.vertical());
    QCOMPARE(*horizontal.FrameRect(2), QRect(16, 0, 8, 6));
    // Valid indexes run from 0 to 2; one past the end yields an empty result, so callers must test
    // it before dereferencing.
    QVERIFY(!horizontal.FrameRect(3));

    // Turning the 8 x 6 picture gives 6 x 8, and scaling makes it 6 x 24. Width 0 with height 8
    // then cuts it downwards into three frames.
    const BitmapStrip vertical(Strip(1).transformed(QTransform().rotate(90)).scaled(6, 24), 0, 8);
    QVERIFY(vertical.vertical());
    QCOMPARE(vertical.frameCount(), 3);
    QCOMPARE(*vertical.FrameRect(1), QRect(0, 8, 6, 8));

    // Without a frame size the 16 x 6 picture is a single frame.
    const BitmapStrip whole(Strip(2));
    QCOMPARE(whole.frameCount(), 1);
    QCOMPARE(whole.frameWidth(), 16);

    // An id with no bitmap behind it gives a strip of no frames, whose Draw() reports false.
    const BitmapStrip missing(99999);
    QCOMPARE(missing.frameCount(), 0);
    QImage target(4, 4, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter dc(&target);
    QVERIFY(!missing.Draw(0, dc));
  }

  void stripDrawsItsFrameAtTheOrigin() {
    BitmapStrip strip(Strip(3), 8, 6);
    strip.setOrigin(QPoint(2, 1));
    QImage target(12, 8, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
      QPainter dc(&target);
      QVERIFY(strip.Draw(1, dc));
    }
    // Drawn at (2, 1), the 8 x 6 frame covers x 2 to 9 and y 1 to 6. The four samples are two
    // opposite corners and a neighbour just outside each side.
    QCOMPARE(target.pixel(2, 1), kFrameColours[1]);
    QCOMPARE(target.pixel(9, 6), kFrameColours[1]);
    QCOMPARE(target.pixel(10, 6), qRgb(255, 255, 255));
    QCOMPARE(target.pixel(1, 1), qRgb(255, 255, 255));
  }
};

QTEST_MAIN(BitWndTest)
#include "controls_image_button_widget.moc"

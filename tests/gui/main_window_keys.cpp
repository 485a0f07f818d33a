// The keyboard picture: key clicks, the keys that can never be selected, the help window taking
// a click, the highlights, the keys the window ignores, and dragging the window.
#include <QTest>

#include "core/keymap/assignment.h"
#include "core/model/key_tables.h"
#include "gui/qt/ui/skin_image.h"
#include "main_window_fixture.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::gui::testing;

// Drives a real main window with synthetic mouse and key events and checks what reaches the
// configuration, the painted frame and the window's position. Each test builds its own fixture, so
// the data folder, configuration and window start afresh. A click that selects a key runs the
// fixture's assignment dialog, which adds the current key index to assignedKeys; an empty list
// therefore means that no key was selected. That dialog closes with cancel until a test sets
// assignmentOk.
class MainWindowKeysTest : public QObject {
  Q_OBJECT

 private slots:
  // Keys 96 and 100 have a rectangle in the picture like the others, but a click there must not
  // open the dialog. Key 101 stands beside them in the table so that an exclusion reaching one
  // index too far is noticed.
  void keyClickSelectsTheKey_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("opens");
    QTest::newRow("Esc") << 0 << true;
    QTest::newRow("left Windows key") << 96 << false;
    QTest::newRow("key 100") << 100 << false;
    QTest::newRow("key 101") << 101 << true;
    QTest::newRow("numeric-pad point") << 107 << true;
    QTest::newRow("numeric-pad Enter") << 94 << true;
  }
  void keyClickSelectsTheKey() {
    QFETCH(int, key);
    QFETCH(bool, opens);
    MainWindowFixture f;
    f.Open();
    const QPoint at = MainWindowFixture::KeyCentre(static_cast<std::size_t>(key));
    f.Click(at.x(), at.y());
    // An index of 0xFF means no current key. It must still stand after the click, so a refused key
    // leaves no half-made selection behind.
    if (!opens) {
      QVERIFY(f.assignedKeys.empty());
      QCOMPARE(f.ctx.config.currentKey.index, std::uint8_t(0xFF));
      return;
    }
    QCOMPARE(f.assignedKeys, std::vector<std::uint8_t>{static_cast<std::uint8_t>(key)});
    // The dialog was cancelled, so these values come from selecting the key and not from applying
    // a request.
    const CurrentKey& current = f.ctx.config.currentKey;
    QCOMPARE(current.defaultVk, kKeys[key].defaultVk);
    QCOMPARE(current.deviceCode, f.ctx.keyNames.Code(kKeys[key].defaultVk));
  }

  void okFromTheAssignmentDialogAppliesTheRequest() {
    MainWindowFixture f;
    // Set before Open, because Open creates keymap.bin from this image and then takes the synced
    // copy. Both therefore start with the key enabled, which the checks at the end rely on.
    for (std::uint8_t& byte : f.Image().KeyEnableMask()) byte = 0xFF;
    f.Open();
    const std::size_t key = 45;
    const QPoint at = MainWindowFixture::KeyCentre(key);
    f.request.choice = AssignmentChoice::Nothing;
    f.request.enabled = false;  // "禁用按键"

    // Closed with cancel: nothing is applied.
    f.Click(at.x(), at.y());
    QVERIFY(IsKeyEnabled(f.Image(), key));
    QCOMPARE(f.ctx.config.changed[key], std::uint8_t(0));

    // The request is the same as before; only the way the dialog closes differs, so the change can
    // come only from the OK.
    f.assignmentOk = true;
    f.Click(at.x(), at.y());
    QCOMPARE(f.assignedKeys.size(), std::size_t(2));
    QVERIFY(!IsKeyEnabled(f.Image(), key));
    QCOMPARE(f.ctx.config.changed[key], std::uint8_t(1));
    // Written to keymap.bin at once; nothing reaches the keyboard until the next save.
    Configuration fromFile;
    // Read into a fresh Configuration, so the check sees what the file holds and not what the
    // window has in memory.
    LoadKeymap(f.ctx.programFolder, fromFile, KeymapLoadMode::Normal);
    QVERIFY(!IsKeyEnabled(fromFile.image, key));
    QVERIFY(IsKeyEnabled(f.ctx.config.syncedImage, key));
  }

  // All four edges of a key's rectangle belong to the key. The first two clicks hit opposite
  // corners and each record key 0; the third, one pixel past the right edge, must add nothing,
  // which leaves exactly {0, 0}.
  void keyEdgesAreInsideAndGapsAreNot() {
    MainWindowFixture f;
    f.Open();
    const KeyRect& esc = kKeyRects[0];
    f.Click(kKeyboardPictureX + esc.right, kKeyboardPictureY + esc.bottom);
    f.Click(kKeyboardPictureX + esc.left, kKeyboardPictureY + esc.top);
    f.Click(kKeyboardPictureX + esc.right + 1, kKeyboardPictureY + esc.top);
    QCOMPARE(f.assignedKeys, (std::vector<std::uint8_t>{0, 0}));
  }

  void keyClickReloadsTheKeyTableFromTheFile() {
    MainWindowFixture f;
    f.Open();
    // Copied before the record is altered. The dialog is cancelled, so the table can equal this
    // copy again only if the click itself dropped the change made in memory.
    KeyActionTable saved = f.ctx.config.table;
    // A record changed only in memory (a dialog closed with cancel after switching tabs).
    f.ctx.config.table[5].kind() = static_cast<std::uint8_t>(ActionKind::OpenFolder);
    const QPoint at = MainWindowFixture::KeyCentre(5);
    f.Click(at.x(), at.y());
    QCOMPARE(f.assignedKeys.size(), std::size_t(1));
    QVERIFY(f.ctx.config.table == saved);
  }

  // While the help window is open it uses up a click wherever it lands: the first click on key 30
  // closes the help and selects nothing.
  void helpWindowTakesTheNextClick() {
    MainWindowFixture f;
    f.Open();
    f.Click(940, 10);
    QVERIFY(f.State().helpOpen);
    const QPoint at = MainWindowFixture::KeyCentre(30);
    f.Click(at.x(), at.y());
    QVERIFY(!f.State().helpOpen);
    QVERIFY(f.assignedKeys.empty());
    // The next click on the key is a key click again.
    f.Click(at.x(), at.y());
    QCOMPARE(f.assignedKeys, std::vector<std::uint8_t>{30});
  }

  void highlightsShowTheHoveredAndTheMarkedKeys() {
    MainWindowFixture f;
    if (!f.HasSkin()) QSKIP("the generated skin is not built");
    // Key 10 is marked, key 40 will be hovered, key 96 is marked but excluded, and key 11 is
    // neither, as the control.
    f.ctx.config.changed[10] = 1;
    f.ctx.config.changed[96] = 1;  // never shown marked
    f.Open();
    const QPoint hovered = MainWindowFixture::KeyCentre(40);
    f.Move(hovered.x(), hovered.y());

    const QImage highlight = LoadSkinImage(SkinPath(f.window->SkinFolder(), "kb_hl.png")).pixels;
    const QImage plain = LoadSkinImage(SkinPath(f.window->SkinFolder(), "kb_BK.png")).pixels;
    const QImage& frame = f.window->Frame();
    const QPoint origin(kKeyboardPictureX, kKeyboardPictureY);
    // Compares one pixel at the key's centre. The frame uses window coordinates and the skin
    // pictures start at the keyboard's corner, hence the subtraction of origin for the picture
    // only.
    auto shows = [&](std::size_t key, const QImage& picture) {
      const QPoint at = MainWindowFixture::KeyCentre(key);
      return frame.pixel(at) == picture.pixel(at - origin);
    };
    // If both pictures had the same colour here, the check on key 10 would pass whichever of them
    // was painted.
    QVERIFY(highlight.pixel(MainWindowFixture::KeyCentre(10) - origin) !=
            plain.pixel(MainWindowFixture::KeyCentre(10) - origin));
    QVERIFY(shows(10, highlight));
    QVERIFY(shows(40, highlight));
    QVERIFY(shows(96, plain));
    QVERIFY(shows(11, plain));
    QCOMPARE(f.ctx.config.changed[96], std::uint8_t(1));  // painting only draws: the mark stays
  }

  // A plain QDialog rejects itself on Escape and clicks its default button on Return or Enter. The
  // finished signal would report a close by any of these keys, and the visibility check also
  // covers a window hidden without it.
  void returnEscapeAndF1DoNotCloseTheWindow() {
    MainWindowFixture f;
    f.Open();
    bool finished = false;
    QObject::connect(f.window.get(), &QDialog::finished, [&finished] { finished = true; });
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_F1}) {
      QTest::keyClick(f.window.get(), key);
    }
    QCoreApplication::processEvents();
    QVERIFY(!finished);
    QVERIFY(f.window->isVisible());
  }

  // A press and two small steps with the button held: the first starts the drag, the window
  // follows the second.
  void dragMovesTheWindowOnlyFromEmptyPlaces_data() {
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<bool>("moves");
    QTest::newRow("empty skin") << QPoint(10, 560) << true;
    QTest::newRow("gap between keys") << QPoint(kKeyboardPictureX + 45, kKeyboardPictureY + 70) << true;
    QTest::newRow("on a key") << MainWindowFixture::KeyCentre(0) << false;
    // Key 96 cannot be selected, so a press on it counts as an empty place and drags the window.
    QTest::newRow("on the left Windows key") << MainWindowFixture::KeyCentre(96) << true;
    QTest::newRow("on the save button") << QPoint(930, 620) << false;
  }
  // From a press at (10, 560) the pointer goes to (12, 561) and then (14, 562) relative to the
  // starting place. The drag is measured from the first move, not from the press, so the window
  // ends at start + (2, 1) and not start + (4, 2).
  void dragMovesTheWindowOnlyFromEmptyPlaces() {
    QFETCH(QPoint, pressAt);
    QFETCH(bool, moves);
    MainWindowFixture f;
    f.Open();
    const QPoint start = f.window->pos();
    f.Press(pressAt.x(), pressAt.y());
    const QPoint step(2, 1);
    f.Move(pressAt.x() + step.x(), pressAt.y() + step.y(), true);
    // The window now follows the pointer: the next event's window position is where the pointer
    // is on screen, relative to the window's place at the start.
    const QPoint global = start + pressAt + 2 * step;
    // Mapped through the window's present position, so the event carries the intended screen
    // position even if the window has already moved.
    const QPoint local = f.window->mapFromGlobal(global);
    f.Move(local.x(), local.y(), true);
    f.Release(local.x(), local.y());
    QCoreApplication::processEvents();
    QCOMPARE(f.window->pos() != start, moves);
    if (moves) QCOMPARE(f.window->pos(), start + step);
  }

  // A press on a key or a button stays that press when the pointer slides off onto an empty
  // place: the window never moves.
  void aPressOnAKeyOrButtonNeverDragsTheWindow_data() {
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<QPoint>("emptyAt");
    const QPoint key0 = MainWindowFixture::KeyCentre(0);
    QTest::newRow("key dragged off the keyboard") << key0 << QPoint(key0.x(), 140);
    QTest::newRow("key dragged into a gap") << MainWindowFixture::KeyCentre(1)
                                            << QPoint(kKeyboardPictureX + 45, kKeyboardPictureY + 70);
    QTest::newRow("save button dragged onto the bar") << QPoint(930, 620) << QPoint(700, 640);
    QTest::newRow("lighting header dragged below it") << QPoint(100, 120) << QPoint(100, 560);
  }
  // One move is not enough to show a wrong drag, since the first only starts it. The later moves
  // over the empty place would carry the window along if the press had been taken for a drag.
  void aPressOnAKeyOrButtonNeverDragsTheWindow() {
    QFETCH(QPoint, pressAt);
    QFETCH(QPoint, emptyAt);
    MainWindowFixture f;
    f.Open();
    const QPoint start = f.window->pos();
    f.Press(pressAt.x(), pressAt.y());
    f.Move(emptyAt.x(), emptyAt.y(), true);
    f.Move(emptyAt.x() + 2, emptyAt.y() + 1, true);
    f.Move(emptyAt.x() + 4, emptyAt.y() + 2, true);
    f.Release(emptyAt.x() + 4, emptyAt.y() + 2);
    QCoreApplication::processEvents();
    QCOMPARE(f.window->pos(), start);
  }

  // The press is at an empty place, from which a drag would be allowed. A move reporting no held
  // button clears mouseDown, and later moves with the button held must not revive the drag without
  // a new press.
  void aMoveWithTheButtonUpForgetsThePress() {
    MainWindowFixture f;
    f.Open();
    const QPoint start = f.window->pos();
    f.Press(10, 560);
    QVERIFY(f.State().mouseDown);
    f.Move(12, 562, false);
    QVERIFY(!f.State().mouseDown);
    f.Move(40, 580, true);
    f.Move(60, 600, true);
    QCOMPARE(f.window->pos(), start);
  }
};

// Creates the application object that the widgets in these tests need.
QTEST_MAIN(MainWindowKeysTest)
#include "main_window_keys.moc"

// The keyboard hook: keys go to the window that owns it, by physical key and by mode, never to a
// text box or a shortcut; the hook ends with the window. Key events carry the X11 keycode of the
// key as a desktop would deliver it (offscreen there is no keyboard to grab).
#include <QAction>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include "gui/qt/keymap/fake_key_hook.h"
#include "gui/qt/keymap/native_key_hook.h"

using velmora::gui::FakeKeyHook;
using velmora::gui::KeyHook;
using velmora::gui::NativeKeyHook;

namespace {

constexpr quint32 kX11Offset = 8;

struct Key {
  quint32 evdev;
  int qtKey;
  const char* text;
};

// A small dialog with a text box that has the focus and a Ctrl+Q shortcut.
struct CaptureWindow {
  CaptureWindow() : box(new QLineEdit(&dialog)) {
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(box);
    auto* shortcut = new QShortcut(QKeySequence("Ctrl+Q"), &dialog);
    QObject::connect(shortcut, &QShortcut::activated, [this] { ++shortcutsFired; });
    dialog.show();
    dialog.activateWindow();
    box->setFocus();
  }
  QDialog dialog;
  QLineEdit* box;
  int shortcutsFired = 0;
};

// The key event a desktop delivers for a physical key, sent where Qt sends it: to the focus.
void SendKey(QWidget* target, QEvent::Type type, const Key& key, bool autoRepeat = false) {
  QKeyEvent event(type, key.qtKey, Qt::NoModifier, key.evdev + kX11Offset, 0, 0, QString::fromLatin1(key.text),
                  autoRepeat);
  QApplication::sendEvent(target, &event);
}

struct Hooked {
  QWidget* owner;
  int vk;
  bool release;
  bool operator==(const Hooked&) const = default;
};

void Record(KeyHook& hook, QList<Hooked>& into) {
  QObject::connect(&hook, &KeyHook::hookedKey,
                   [&into](QWidget* owner, int vk, bool release) { into.append({owner, vk, release}); });
}

}  // namespace

class KeyHookTest : public QObject {
  Q_OBJECT
 private slots:
  // A German desktop types 'z' for the key right of T: the capture is still the keyboard's Y.
  void reportsThePhysicalKeyToTheOwnerByMode_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("expected");  // vk, release as 0/1, in pairs
    QTest::newRow("mode 0: presses") << 0 << QList<int>{'Y', 0, 160, 0, 103, 0};
    QTest::newRow("mode 1: presses and releases")
        << 1 << QList<int>{'Y', 0, 'Y', 1, 160, 0, 160, 1, 103, 0, 103, 1};
  }
  void reportsThePhysicalKeyToTheOwnerByMode() {
    QFETCH(int, mode);
    QFETCH(QList<int>, expected);
    CaptureWindow window;
    NativeKeyHook hook;
    QList<Hooked> keys;
    Record(hook, keys);
    QVERIFY(hook.installhook(&window.dialog, mode));

    const Key y{21, Qt::Key_Z, "z"};               // Y on a US layout, Z on a German one
    const Key leftShift{42, Qt::Key_Shift, ""};
    const Key keypad7NumLockOff{71, Qt::Key_Home, ""};
    SendKey(window.box, QEvent::KeyPress, y);
    SendKey(window.box, QEvent::KeyRelease, y);
    SendKey(window.box, QEvent::KeyPress, leftShift);
    SendKey(window.box, QEvent::KeyPress, leftShift, true);  // held: the desktop repeats it
    SendKey(window.box, QEvent::KeyRelease, leftShift, true);
    SendKey(window.box, QEvent::KeyPress, leftShift);  // a repeat some desktops do not mark
    SendKey(window.box, QEvent::KeyRelease, leftShift);
    SendKey(window.box, QEvent::KeyPress, keypad7NumLockOff);
    SendKey(window.box, QEvent::KeyRelease, keypad7NumLockOff);

    QList<int> got;
    for (const Hooked& k : keys) {
      QCOMPARE(k.owner, &window.dialog);
      got << k.vk << int(k.release);
    }
    QCOMPARE(got, expected);
    QCOMPARE(window.box->text(), QString());
  }

  // While hooked nothing the user types becomes text or fires a shortcut; afterwards all does.
  void typedKeysReachNoWidgetWhileHooked() {
    CaptureWindow window;
    QVERIFY(QTest::qWaitForWindowActive(&window.dialog));
    NativeKeyHook hook;
    QVERIFY(hook.installhook(&window.dialog, 0));
    QTest::keyClicks(window.box, "abc");
    QTest::keyClick(window.box, Qt::Key_Q, Qt::ControlModifier);
    QTest::keyClick(window.box, Qt::Key_Tab);
    QCOMPARE(window.box->text(), QString());
    QCOMPARE(window.shortcutsFired, 0);
    QVERIFY(window.box->hasFocus());

    hook.removehook();
    QTest::keyClicks(window.box, "abc");
    QTest::keyClick(window.box, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(window.box->text(), QString("abc"));
    QCOMPARE(window.shortcutsFired, 1);
  }

  // A message box over the owner needs its Enter: while one is open keys are its own.
  void aModalWindowOverTheOwnerKeepsItsKeys() {
    CaptureWindow window;
    NativeKeyHook hook;
    QList<Hooked> keys;
    Record(hook, keys);
    QVERIFY(hook.installhook(&window.dialog, 0));
    const Key a{30, Qt::Key_A, "a"};

    auto* message = new QDialog(&window.dialog);
    auto* answer = new QLineEdit(message);
    message->setModal(true);
    message->show();
    SendKey(answer, QEvent::KeyPress, a);
    QCOMPARE(answer->text(), QString("a"));
    QVERIFY(keys.isEmpty());

    delete message;
    SendKey(window.box, QEvent::KeyPress, a);
    QCOMPARE(keys, (QList<Hooked>{{&window.dialog, 'A', false}}));
    QCOMPARE(window.box->text(), QString());
  }

  // The hook ends however its window goes away, and tells the owner.
  void endsWithItsWindow_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("done") << 0;
    QTest::newRow("close") << 1;
    QTest::newRow("hide") << 2;
    QTest::newRow("destroyed") << 3;
  }
  void endsWithItsWindow() {
    QFETCH(int, how);
    NativeKeyHook hook;
    auto* window = new CaptureWindow;
    QSignalSpy removed(&hook, &KeyHook::hookRemoved);
    QList<Hooked> keys;
    Record(hook, keys);
    QVERIFY(hook.installhook(&window->dialog, 1));
    QLineEdit* const box = window->box;
    switch (how) {
      case 0: window->dialog.done(QDialog::Rejected); break;
      case 1: window->dialog.close(); break;
      case 2: window->dialog.hide(); break;
      default: delete window; window = nullptr; break;
    }
    QVERIFY(!hook.Installed());
    QCOMPARE(removed.size(), 1);
    if (!window) return;  // the pointer is all a destroyed window's hookRemoved can carry
    QCOMPARE(removed.at(0).at(0).value<QWidget*>(), &window->dialog);
    // Keys typed afterwards are the text box's again.
    window->dialog.show();
    SendKey(box, QEvent::KeyPress, {30, Qt::Key_A, "a"});
    QCOMPARE(box->text(), QString("a"));
    QVERIFY(keys.isEmpty());
    delete window;
  }

  // A second window taking the hook ends the first one's: only one owner gets keys.
  void aSecondOwnerTakesTheHookOver() {
    CaptureWindow first, second;
    FakeKeyHook hook;
    QList<Hooked> keys;
    Record(hook, keys);
    QSignalSpy removed(&hook, &KeyHook::hookRemoved);
    QVERIFY(hook.installhook(&first.dialog, 1));
    QVERIFY(hook.installhook(&second.dialog, 0));
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.at(0).at(0).value<QWidget*>(), &first.dialog);
    hook.Click('A');
    QCOMPARE(keys, (QList<Hooked>{{&second.dialog, 'A', false}}));
    QCOMPARE(hook.installs, 2);
    QCOMPARE(hook.removals, 1);
    QVERIFY(!hook.installhook(nullptr, 0));
  }
};

QTEST_MAIN(KeyHookTest)
#include "keymap_key_hook.moc"

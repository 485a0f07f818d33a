// The keyboard comes and goes while the program runs: removal closes both interfaces once the
// listener has ended, arrival reconnects them after the keyboard has settled and reads it again,
// and the notification icon warns while it is away.
#include <QElapsedTimer>

#include "app_shell_fixture.h"
#include "core/device/link_commands.h"
#include "core/keymap/assignment.h"
#include "core/model/data_files.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::gui::testing;

class DeviceChangesTest : public QObject {
  Q_OBJECT
 private slots:
  void unplugAndReplug() {
    ShellRun run;
    AppShell& shell = run.Make();
    shell.Start();
    QTRY_VERIFY(run.StartupReadDone());
    const std::uint8_t syncedEffect = shell.context().config.syncedImage.LightEffect();

    QElapsedTimer clock;
    clock.start();
    run.keyboard().Unplug();
    QTRY_VERIFY(!shell.link().HasFeature());
    QVERIFY(clock.elapsed() >= 500);  // the interfaces close only once the listener had time to end
    QVERIFY(!shell.link().HasInput());
    QVERIFY(!shell.link().ListenerRunning());
    QTRY_VERIFY(shell.deviceChangesIdle());
    QVERIFY(shell.window().isVisible());  // the window keeps its state

    // The icon now warns instead of showing the window.
    shell.window().hide();
    emit shell.notificationIcon().doubleClicked();
    QCOMPARE(shell.notificationIcon().lastBalloonTitle(), QStringLiteral("Warning"));
    QCOMPARE(shell.notificationIcon().lastBalloonText(), QStringLiteral("系统没有检测到游戏键盘！"));
    QVERIFY(!shell.window().isVisible());

    // Meanwhile the keyboard was changed elsewhere.
    sim::KeyboardMemory memory = run.keyboard().Memory();
    memory.lightEffect = syncedEffect == 4 ? 5 : 4;
    run.keyboard().SetMemory(memory);

    clock.restart();
    run.keyboard().Plug();
    QTest::qWait(1500);
    QVERIFY(!shell.link().HasFeature());  // still letting the keyboard settle
    QTRY_VERIFY(shell.link().HasFeature());
    QVERIFY(clock.elapsed() >= 2000);
    QVERIFY(shell.link().HasInput());
    QVERIFY(shell.link().ListenerRunning());

    // Read again: the image holds the keyboard's values, so does the synced copy (the next save
    // sends only what the keyboard lacks), and keymap.bin was written from the image.
    QCOMPARE(shell.context().config.image.LightEffect(), memory.lightEffect);
    QCOMPARE(shell.context().config.syncedImage.LightEffect(), memory.lightEffect);
    Configuration saved;
    LoadKeymap(run.folder(), saved, KeymapLoadMode::Normal);
    QCOMPARE(saved.image.LightEffect(), memory.lightEffect);

    // And a double-click shows the window again.
    emit shell.notificationIcon().doubleClicked();
    QVERIFY(shell.window().isVisible());
  }

  void keyboardPluggedInAfterStartConnects() {
    ShellRun run;
    AppShell& shell = run.Make();
    run.keyboard().Unplug();
    shell.Start();
    QVERIFY(!shell.window().isVisible());

    run.keyboard().Plug();
    QTRY_VERIFY_WITH_TIMEOUT(shell.link().HasFeature() && shell.link().ListenerRunning(), 5000);
    // Connected in the background: the window stays where it was until asked for.
    QVERIFY(!shell.window().isVisible());
    emit shell.notificationIcon().doubleClicked();
    QVERIFY(shell.window().isVisible());
  }

  void arrivalWithoutTheKeyboardChangesNothing() {
    ShellRun run;
    AppShell& shell = run.Make();
    run.keyboard().Unplug();
    shell.Start();
    const QByteArray keymap = ReadAll(run.file("keymap.bin"));

    shell.OnDeviceArrival();  // some other device
    QTRY_VERIFY_WITH_TIMEOUT(shell.deviceChangesIdle(), 5000);
    QVERIFY(!shell.link().HasFeature());
    QVERIFY(!shell.link().ListenerRunning());
    QCOMPARE(ReadAll(run.file("keymap.bin")), keymap);
  }

  void declinedUpdateIsOfferedAgainAfterReplug() {
    ShellRun run;
    run.WriteVersionFile('1', '9');
    run.answerOk = false;
    AppShell& shell = run.Make();
    run.keyboard().SetFirmwareVersion(1, 3);
    shell.Start();
    QTRY_COMPARE(run.questions, QStringList{kUpdateOffer});

    run.keyboard().Unplug();
    QTRY_VERIFY(!shell.link().HasFeature());
    run.keyboard().Plug();
    QTRY_VERIFY_WITH_TIMEOUT(run.questions.size() == 2, 5000);
    QCOMPARE(run.questions.last(), kUpdateOffer);
    QVERIFY(run.launcher.calls.empty());
  }

  void keyboardKeyRunsItsHostActionAlsoAfterReplug() {
    ShellRun run;
    AppShell& shell = run.Make();
    shell.Start();
    QTRY_VERIFY(run.StartupReadDone());

    // Key 20 opens the program folder; an apply tells the keyboard to report it.
    constexpr std::size_t kKey = 20;
    AppContext& ctx = shell.context();
    AssignmentRequest request;
    request.choice = AssignmentChoice::OpenFolder;
    request.path = run.home.path().toStdU16String();
    QCOMPARE(ApplyAssignment(ctx.config, ctx.macros, ctx.keyNames, kKey, request, ctx.programFolder).status,
             AssignmentStatus::Applied);
    QVERIFY(ApplyConfiguration(shell.link(), ctx.config, ctx.programFolder).Applied());

    QVERIFY(run.keyboard().PressKey(kKey));
    QTRY_COMPARE(run.launcher.calls.size(), std::size_t(1));
    QCOMPARE(run.launcher.calls[0].kind, RecordingLauncher::Kind::OpenFolder);
    QCOMPARE(FromPath(run.launcher.calls[0].path), run.home.path());

    // A new listener after the keyboard came back hands its key events over the same way.
    run.keyboard().Unplug();
    QTRY_VERIFY(!shell.link().HasFeature());
    run.keyboard().Plug();
    QTRY_VERIFY_WITH_TIMEOUT(shell.link().ListenerRunning(), 5000);
    QVERIFY(run.keyboard().PressKey(kKey));
    QTRY_COMPARE(run.launcher.calls.size(), std::size_t(2));
  }

  void noKeyboardMessageOnlyForItsCode() {
    ShellRun run;
    AppShell& shell = run.Make();
    shell.OnNoKeyboard(14);
    QVERIFY(shell.notificationIcon().lastBalloonText().isEmpty());
    shell.OnNoKeyboard(15);
    QCOMPARE(shell.notificationIcon().lastBalloonText(), QStringLiteral("系统没有检测到游戏键盘！"));
  }
};

QTEST_MAIN(DeviceChangesTest)
#include "app_device_changes.moc"

// The main window's start-up as the user and the files see it: the data files exist afterwards,
// the keyboard's values win over keymap.bin's while the host-only records survive, the synced
// copies match, the listener runs, the update offer follows the versions, and without a keyboard
// the window waits hidden (or stays reachable where there is no notification area).
#include <algorithm>
#include <chrono>
#include <thread>

#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "app_shell_fixture.h"
#include "gui/qt/app/about_dialog.h"
#include "gui/qt/app/qt_translations.h"
#include "core/model/data_files.h"
#include "core/model/key_tables.h"
#include "gui/qt/ui/main_window.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::gui::testing;

class StartupTest : public QObject {
  Q_OBJECT
 private slots:
  void freshFolderWithKeyboard() {
    ShellRun run;
    run.WriteVersionFile('1', '9');
    AppShell& shell = run.Make();
    shell.Start();

    // The macro library was created (keymap.bin follows the keyboard's read, below).
    QCOMPARE(QFileInfo(run.file("MacroDefine.bin")).size(), qint64(library_layout::kSize));
    QCOMPARE(shell.context().config.expectedVersion.major, std::uint8_t(1));
    QCOMPARE(shell.context().config.expectedVersion.minor, std::uint8_t(9));
    // The keyboard is connected: the window shows, the listener runs, notifications come.
    QVERIFY(shell.window().isVisible());
    QVERIFY(shell.link().HasFeature());
    QVERIFY(shell.link().HasInput());
    QVERIFY(shell.link().ListenerRunning());
    QVERIFY(shell.deviceNotificationsRegistered());
    QVERIFY(shell.notificationIcon().shown());
    QCOMPARE(shell.context().config.currentKey.index, std::uint8_t(0xFF));

    QTRY_VERIFY(run.StartupReadDone());
    QCOMPARE(QFileInfo(run.file("keymap.bin")).size(), qint64(kKeymapFileSize));
    // A new simulated keyboard has the version this release expects: nothing is asked.
    QCOMPARE(shell.context().config.deviceVersion.major, std::uint8_t(1));
    QCOMPARE(shell.context().config.deviceVersion.minor, std::uint8_t(9));
    QVERIFY(run.questions.isEmpty());
    QVERIFY(run.messages.isEmpty());
  }

  void keyboardValuesWinOverTheFileAndHostRecordsSurvive() {
    ShellRun run;
    // keymap.bin from an earlier run: lighting effect 2, and key 5 opens a folder.
    Configuration earlier;
    earlier.image.LightEffect() = 2;
    earlier.table[5].kind() = static_cast<std::uint8_t>(ActionKind::OpenFolder);
    earlier.table[5].setPath(u"/home/user/music");
    QVERIFY(SaveKeymap(run.folder(), earlier.image, earlier.table));

    AppShell& shell = run.Make();
    sim::KeyboardMemory memory = run.keyboard().Memory();
    memory.lightEffect = 6;
    run.keyboard().SetMemory(memory);
    shell.Start();
    QTRY_VERIFY(run.StartupReadDone());

    const Configuration& config = shell.context().config;
    QCOMPARE(config.image.LightEffect(), std::uint8_t(6));
    // Key 5's saved assignment, which the keyboard does not hold, is back in the image and marked
    // for the next save; the rest is what the keyboard reported.
    QCOMPARE(KeyEntryValue(config.image, 5), (KeyEntry{10, 0, kKeys[5].defaultVk, 0}));
    DeviceImage keyboards = config.image;
    const KeyEntry onKeyboard = KeyEntryValue(config.syncedImage, 5);
    std::ranges::copy(onKeyboard, KeyEntryOf(keyboards, 5).begin());
    QVERIFY(config.syncedImage == keyboards);
    for (std::size_t k = 0; k < kKeyCount; ++k) QCOMPARE(config.changed[k], std::uint8_t(k == 5 ? 1 : 0));
    QCOMPARE(config.table[5].kind(), std::uint8_t(ActionKind::OpenFolder));
    QCOMPARE(config.table[5].path(), std::u16string(u"/home/user/music"));
    QVERIFY(config.syncedTable == config.table);
    // Each key's record carries its own code.
    for (std::size_t k = 0; k < kKeyCount; ++k) QCOMPARE(config.table[k].vk(), kKeys[k].defaultVk);

    // keymap.bin now holds what the keyboard reported, with the host records.
    Configuration saved;
    QCOMPARE(LoadKeymap(run.folder(), saved, KeymapLoadMode::Normal), LoadResult::Loaded);
    QCOMPARE(saved.image.LightEffect(), std::uint8_t(6));
    QCOMPARE(saved.table[5].path(), std::u16string(u"/home/user/music"));
  }

  // The keyboard goes away in the middle of the start-up read: it counts as absent; nothing
  // half-read is installed, saved or compared with VER.bin (it would read as firmware 0.0).
  void anIncompleteStartupReadLeavesTheKeyboardAbsent() {
    ShellRun run;
    run.WriteVersionFile('1', '9');
    AppShell& shell = run.Make(/*notificationArea=*/true);
    sim::SimulatedKeyboard::Faults faults;
    faults.unplugAfterRequests = 1;
    run.keyboard().SetFaults(faults);
    const Configuration before = shell.context().config;
    shell.Start();
    QTRY_VERIFY(run.StartupReadDone());
    QTest::qWait(50);

    QVERIFY(!shell.window().isVisible());
    QVERIFY(!shell.link().HasFeature());
    QVERIFY(!shell.link().ListenerRunning());
    QVERIFY(!QFile::exists(run.file("keymap.bin")));
    QVERIFY(shell.context().config.image == before.image);
    QVERIFY(run.questions.isEmpty());
  }

  // "保存" pressed before the start-up reader has handed its read over: the save waits for the
  // hand-over, so the read cannot later overwrite what was saved, and the window and the keyboard
  // stay in step.
  void saveBeforeTheHandOverWaitsForIt() {
    ShellRun run;
    Configuration earlier;  // keymap.bin from an earlier run: every key enabled
    std::ranges::fill(earlier.image.KeyEnableMask(), 0xFF);
    QVERIFY(SaveKeymap(run.folder(), earlier.image, earlier.table));
    AppShell& shell = run.Make();
    shell.Start();
    // The reader has read everything (40 requests) and waits to hand over; no event is handled
    // meanwhile, so the hand-over is still to come.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (run.keyboard().GetStats().requestsAccepted < 40 && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    QVERIFY(shell.link().ReadAllWorkerRunning());

    shell.context().config.image.WinLock() = 1;  // the user locks the Windows key
    QTest::mouseClick(&shell.window(), Qt::LeftButton, Qt::NoModifier, QPoint(950, 620));  // "保存"
    QTRY_VERIFY(run.StartupReadDone());
    QTest::qWait(50);

    const Configuration& config = shell.context().config;
    const bool keyboardLocked = (run.keyboard().Memory().keyEnableMask[1] & 0x01) == 0;
    QCOMPARE(keyboardLocked, config.image.WinLock() == 1);
    QVERIFY(config.syncedImage == config.image);
  }

  void olderKeyboardIsOfferedTheUpdate_data() {
    QTest::addColumn<int>("keyboardMajor");
    QTest::addColumn<int>("keyboardMinor");
    QTest::addColumn<bool>("versionFile");
    QTest::addColumn<bool>("offered");
    QTest::newRow("1.3 against 1.9") << 1 << 3 << true << true;
    QTest::newRow("0.9 against 1.9") << 0 << 9 << true << true;
    QTest::newRow("2.0 against 1.9") << 2 << 0 << true << false;
    QTest::newRow("1.3 without VER.bin") << 1 << 3 << false << false;
  }
  void olderKeyboardIsOfferedTheUpdate() {
    QFETCH(int, keyboardMajor);
    QFETCH(int, keyboardMinor);
    QFETCH(bool, versionFile);
    QFETCH(bool, offered);
    ShellRun run;
    if (versionFile) run.WriteVersionFile('1', '9');
    QFile(run.file("Velmora_Update")).open(QIODevice::WriteOnly);
    run.answerOk = true;
    AppShell& shell = run.Make();
    run.keyboard().SetFirmwareVersion(keyboardMajor, keyboardMinor);
    shell.Start();
    QTRY_VERIFY(run.StartupReadDone());

    QCOMPARE(run.questions, offered ? QStringList{kUpdateOffer} : QStringList{});
    QCOMPARE(run.launcher.calls.size(), std::size_t(offered ? 1 : 0));
    if (offered) QCOMPARE(FromPath(run.launcher.calls[0].path), run.file("Velmora_Update"));
  }

  void withoutKeyboardTheWindowWaitsHidden() {
    ShellRun run;
    AppShell& shell = run.Make(/*notificationArea=*/true);
    run.keyboard().Unplug();
    shell.Start();

    QVERIFY(!shell.window().isVisible());
    QVERIFY(shell.notificationIcon().shown());
    QVERIFY(!shell.link().HasFeature());
    QVERIFY(!shell.link().ListenerRunning());
    QVERIFY(!shell.link().ReadAllWorkerRunning());
    // The macro library is created; keymap.bin only once the keyboard was read, so that an
    // image nobody read is never taken for the keyboard's configuration later.
    QVERIFY(!QFile::exists(run.file("keymap.bin")));
    QVERIFY(QFile::exists(run.file("MacroDefine.bin")));
    QTest::qWait(100);
    QVERIFY(run.questions.isEmpty());
  }

  void withoutNotificationAreaTheWindowStaysReachable() {
    ShellRun run;
    AppShell& shell = run.Make(/*notificationArea=*/false);
    run.keyboard().Unplug();
    shell.Start();
    QVERIFY(shell.window().isVisible());
    QVERIFY(!shell.notificationIcon().available());
    // Without a balloon to carry it, the no-keyboard warning comes in a message box.
    QTRY_COMPARE(run.messages, QStringList{QStringLiteral("Warning|系统没有检测到游戏键盘！")});

    // Minimise (and cancel) put the window away where it can be found again.
    shell.context().hideMainWindow();
    QVERIFY(shell.window().isVisible());
    QVERIFY(shell.window().isMinimized());
  }

  void withNotificationAreaHidingHides() {
    ShellRun run;
    AppShell& shell = run.Make(/*notificationArea=*/true);
    shell.Start();
    QVERIFY(shell.window().isVisible());
    shell.context().hideMainWindow();
    QVERIFY(!shell.window().isVisible());
    // A double-click on the icon brings it back while the keyboard is there.
    emit shell.notificationIcon().doubleClicked();
    QVERIFY(shell.window().isVisible());
  }

  void withoutDeviceNotificationsItSaysSoAndGoesOn() {
    struct RefusingWatcher final : DeviceWatcher {
      bool Start(Handlers) override { return false; }
      void Stop() override {}
    } refusing;
    ShellRun run;
    run.watcher = &refusing;
    AppShell& shell = run.Make();
    shell.Start();
    QCOMPARE(run.messages, QStringList{"Velmora|Cannot register for Wdm2 class device notification"});
    QVERIFY(!shell.deviceNotificationsRegistered());
    QVERIFY(shell.link().HasFeature());
    QVERIFY(shell.window().isVisible());
    QTRY_VERIFY(run.StartupReadDone());
  }

  void qtsOwnDialogsSpeakChinese() {
    QVERIFY2(InstallQtTranslations(*QCoreApplication::instance()),
             "Qt's translations are missing: scripts/setup installs qt6-translations-l10n");
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Open"), QStringLiteral("打开"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
  }

  void whatTheUserMustKnowFromTheStartIsToldInTheWindow() {
    ShellRun run;
    run.simulatedKeyboardFile = run.folder() / "missing folder" / "keyboard.sim";
    AppShell& shell = run.Make();
    shell.AddStartupNotice(QStringLiteral("cannot copy the shipped profile"));
    shell.Start();
    QTRY_COMPARE(run.messages.size(), qsizetype(2));
    QVERIFY2(run.messages[0].startsWith(QStringLiteral("Velmora|模拟键盘无法保存在")) &&
                 run.messages[0].contains(QStringLiteral("missing folder")),
             qPrintable(run.messages[0]));
    QCOMPARE(run.messages[1], QStringLiteral("Velmora|cannot copy the shipped profile"));
    QTRY_VERIFY(run.StartupReadDone());
  }

  void aboutBoxFromTheWindowMenu() {
    ShellRun run;
    AppShell& shell = run.Make();
    shell.Start();
    QAction* about = nullptr;
    for (QMenu* menu : shell.window().findChildren<QMenu*>())
      for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("关于 Quorvel(&A)...")) about = action;
    QVERIFY(about);

    QStringList seen;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!box) return;
      seen << box->windowTitle();
      for (QLabel* label : box->findChildren<QLabel*>())
        if (!label->text().isEmpty()) seen << label->text();
      for (QPushButton* button : box->findChildren<QPushButton*>()) {
        seen << button->text();
        button->click();
      }
    });
    about->trigger();
    QCOMPARE(seen, QStringList({"关于 Quorvel", "Quorvel 1.0 版", "确定"}));
  }

  void languageChoiceFromTheWindowMenu() {
    ShellRun run;
    AppShell& shell = run.Make();
    shell.Start();
    QMenu* languages = nullptr;
    for (QMenu* menu : shell.window().findChildren<QMenu*>())
      if (menu->title() == QStringLiteral("语言 / Language(&L)")) languages = menu;
    QVERIFY(languages);
    QStringList items;
    for (QAction* action : languages->actions()) items << action->text() + (action->isChecked() ? "*" : "");
    QCOMPARE(items, QStringList({"English", "中文*"}));

    languages->actions()[0]->trigger();
    QVERIFY(!run.messages.isEmpty());
    QCOMPARE(run.messages.last(),
             QStringLiteral("Language|The program will be shown in English the next time it starts."));
    QCOMPARE(ReadAll(run.file("language.txt")), QByteArray("en\n"));
    emit languages->aboutToShow();
    QVERIFY(languages->actions()[0]->isChecked() && !languages->actions()[1]->isChecked());
  }

  void exitEndsTheProgramWithoutSaving() {
    ShellRun run;
    AppShell& shell = run.Make();
    shell.Start();
    QTRY_VERIFY(run.StartupReadDone());
    const QByteArray before = ReadAll(run.file("keymap.bin"));
    shell.context().config.image.LightEffect() ^= 1;  // an edit that was never applied

    QSignalSpy ended(&shell, &AppShell::ended);
    emit shell.notificationIcon().exitChosen();
    QCOMPARE(ended.size(), 1);
    shell.Shutdown();
    QVERIFY(!shell.link().HasFeature());
    QVERIFY(!shell.link().ListenerRunning());
    QVERIFY(!shell.notificationIcon().shown());
    QCOMPARE(ReadAll(run.file("keymap.bin")), before);
  }
};

QTEST_MAIN(StartupTest)
#include "app_startup.moc"

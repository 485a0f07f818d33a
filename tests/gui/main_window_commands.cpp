// Save, cancel, restore, close and the help window, against the simulated keyboard: what
// crossed the wire, what is in memory and what is in keymap.bin.
#include <fstream>
#include <iterator>
#include <mutex>

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "core/device/device_link.h"
#include "core/device/feature_report.h"
#include "core/device/recording_pauser.h"
#include "core/device/sync.h"
#include "core/device/update_program.h"
#include "core/device/ui_event_queue.h"
#include "core/keymap/recording_launcher.h"
#include "core/sim/simulated_keyboard.h"
#include "gui/qt/app/launch_options.h"
#include "screens/main_window/help_window.h"
#include "keyboard_window_fixture.h"
#include "message_box_answer.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::gui::testing;

namespace {

// Click positions are window coordinates. This one is right only while the section above is still
// folded, so a test that has unfolded lighting with its click at (30, 110) can't use it.
constexpr int kGameModeHeaderY = 188;  // everything above folded
// The two choices lie 37 below the game mode header, so a test clicks the header first and then
// (148, 225) to switch the lock on.
constexpr int kWinLockOnX = 148, kWinLockOffX = 200, kChoiceY = 225;
const QPoint kSave(950, 620), kCancel(890, 620), kRestore(830, 620), kClose(985, 12), kHelp(940, 10);

}  // namespace

// Each private slot is one test. A test that needs a window builds its own KeyboardWindow, so
// edits, logged commands and the keymap file don't carry over to the next. The usual path is to
// connect, edit by clicks or directly in the config, press a button, then compare the commands
// sent, the working and synced copies, and the file.
class MainWindowCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void saveAfterTheWindowsKeyLockSendsLightingMaskLighting() {
    KeyboardWindow f;
    f.OpenConnected();
    QCOMPARE(f.Image().WinLock(), std::uint8_t(0));
    f.Click(30, kGameModeHeaderY);
    f.Click(kWinLockOnX, kChoiceY);
    QCOMPARE(f.Image().WinLock(), std::uint8_t(1));
    // Drops whatever was logged up to here, so the list compared below holds the save's commands
    // alone.
    f.log.Clear();

    f.Click(kSave.x(), kSave.y());
    // The two lighting commands differ only in their second number, 1 before the mask and 2 after
    // it. Comparing whole pairs in order therefore also catches a swap of the two.
    const std::vector<std::pair<int, int>> expected = {
        {command::kSetLighting, 1}, {command::kSetKeyEnableMask, 0}, {command::kSetLighting, 2}};
    QCOMPARE(f.Commands(), expected);
    QVERIFY(f.messages.empty());
    // An acknowledged save brings the synced copy level with the working image. The second save
    // below then finds no difference to send.
    QVERIFY(f.ctx.config.syncedImage == f.ctx.config.image);
    QCOMPARE(f.KeymapFile(), KeyboardWindow::Bytes(f.ctx.config.image, f.ctx.config.table));
    // The keyboard now has the left Windows key disabled.
    QCOMPARE(f.keyboard.Memory().keyEnableMask[1] & 1, 0);

    // Nothing changed since: a second save sends nothing at all.
    f.log.Clear();
    f.Click(kSave.x(), kSave.y());
    QVERIFY(f.Commands().empty());
  }

  void saveThatIsNotAcknowledgedSaysSoAndKeepsTheSyncedCopies() {
    KeyboardWindow f;
    f.OpenConnected();
    // Copied by value before the edit, so the later comparison is with the state from before the
    // failed save.
    const DeviceImage synced = f.ctx.config.syncedImage;
    const std::vector<char> fileBefore = f.KeymapFile();
    sim::SimulatedKeyboard::Faults faults;
    faults.noAck = true;
    f.keyboard.SetFaults(faults);

    f.Click(30, kGameModeHeaderY);
    f.Click(kWinLockOnX, kChoiceY);
    f.Click(kSave.x(), kSave.y());
    QCOMPARE(f.messages.size(), std::size_t(1));
    QCOMPARE(f.messages[0].caption, QStringLiteral("保存"));
    // The synced copy still has the lock at 0 while the working image has 1. That remaining
    // difference is what makes the next save send the change again.
    QVERIFY(f.ctx.config.syncedImage == synced);
    QCOMPARE(f.KeymapFile(), fileBefore);

    // Once the keyboard answers again, the same change goes out.
    f.keyboard.SetFaults({});
    // Without this the failed attempt's commands could be counted too, and the size of 3 below
    // would not describe the retry alone.
    f.log.Clear();
    f.Click(kSave.x(), kSave.y());
    // Still the one message from the failed save: the successful retry adds none.
    QCOMPARE(f.messages.size(), std::size_t(1));
    QCOMPARE(f.Commands().size(), std::size_t(3));
    QCOMPARE(f.ctx.config.syncedImage.WinLock(), std::uint8_t(1));
  }

  // Saving or restoring with the keyboard unplugged says that no keyboard is attached (and what
  // to do), not that it failed to answer; nothing is asked, nothing changes.
  void saveAndRestoreWithoutKeyboardSayNoKeyboardIsAttached() {
    KeyboardWindow f;
    f.OpenConnected();
    f.Click(30, kGameModeHeaderY);
    f.Click(kWinLockOnX, kChoiceY);
    // The link goes down after the edit, so the working image holds a change that the keyboard
    // never received.
    f.link.StopListener();
    f.link.Disconnect();
    const DeviceImage synced = f.ctx.config.syncedImage;

    f.Click(kSave.x(), kSave.y());
    f.Click(kRestore.x(), kRestore.y());
    QCOMPARE(f.messages.size(), std::size_t(2));
    QCOMPARE(f.messages[0].caption, QStringLiteral("保存"));
    QCOMPARE(f.messages[1].caption, QStringLiteral("出厂设置"));
    for (const Prompt& message : f.messages) {
      QVERIFY2(message.text.startsWith(QStringLiteral("系统没有检测到游戏键盘！")), qPrintable(message.text));
      QVERIFY(message.text.contains(QStringLiteral("请连接键盘")));
    }
    // Restore normally asks for confirmation first. An empty list shows that the missing keyboard
    // is reported before that question is reached.
    QVERIFY(f.questions.empty());
    QVERIFY(f.ctx.config.syncedImage == synced);
    QCOMPARE(f.Image().WinLock(), std::uint8_t(1));  // the edit waits for the next save
  }

  void cancelRestoresTheSyncedStateInMemoryAndInTheFile() {
    KeyboardWindow f;
    sim::KeyboardMemory memory = sim::FactoryMemory();
    // Differs from the 50 that a factory reset gives, so a 20 in the synced image must have been
    // read from the keyboard.
    memory.lightBrightness = 20;
    memory.lightEffect = 2;
    f.keyboard.SetMemory(memory);
    f.OpenConnected();
    const DeviceImage syncedImage = f.ctx.config.syncedImage;
    const KeyActionTable syncedTable = f.ctx.config.syncedTable;
    QCOMPARE(syncedImage.LightBrightness(), std::uint8_t(20));

    // Edits: effect, brightness (slider), game mode, a key's record, a mark, all saved to the file.
    f.Click(30, 110);
    f.Click(100, 160);
    f.Click(100, 235);  // row 3
    // End moves the slider to its maximum, 50. The check after it retries for a while, since the
    // image need not have the new value as soon as the key is handled.
    QTest::keyClick(f.Slider(kSliderBrightnessId), Qt::Key_End);
    QTRY_COMPARE(f.Image().LightBrightness(), std::uint8_t(50));
    f.Image().GameMode() = 1;
    f.ctx.config.table[12].kind() = static_cast<std::uint8_t>(ActionKind::OpenFolder);
    f.ctx.config.changed[12] = 1;
    // Puts the edits into the file as well. The later file comparison then proves that cancel
    // writes the synced copies back, not merely that the file was never touched.
    SaveKeymap(f.ctx.programFolder, f.ctx.config.image, f.ctx.config.table);
    f.log.Clear();

    f.Click(kCancel.x(), kCancel.y());
    QCOMPARE(f.hides, 1);
    QVERIFY(f.ctx.config.image == syncedImage);
    QVERIFY(f.ctx.config.table == syncedTable);
    QCOMPARE(f.ctx.config.changed[12], std::uint8_t(0));
    QCOMPARE(f.KeymapFile(), KeyboardWindow::Bytes(syncedImage, syncedTable));
    // Cancel works from the synced copies in memory and sends nothing to the keyboard.
    QVERIFY(f.Commands().empty());

    // Shown again, the window's repaints keep the restored values (the sliders followed them).
    f.window->show();
    QCoreApplication::processEvents();
    f.window->RepaintAll();
    QCoreApplication::processEvents();
    // A slider still standing at 50 could write its value back into the image during the repaints;
    // 20 shows that this didn't happen.
    QCOMPARE(f.Image().LightBrightness(), std::uint8_t(20));
    QVERIFY(f.ctx.config.image == syncedImage);
  }

  void restoreAsksFirst() {
    KeyboardWindow f;
    sim::KeyboardMemory memory = sim::FactoryMemory();
    memory.lightBrightness = 20;
    f.keyboard.SetMemory(memory);
    f.OpenConnected();
    f.Click(30, 110);  // lighting unfolded
    const DeviceImage before = f.ctx.config.image;

    // Sets the reply the fixture gives to the next question, here a refusal.
    f.answerOk = false;
    f.Click(kRestore.x(), kRestore.y());
    QCOMPARE(f.questions.size(), std::size_t(1));
    QCOMPARE(f.questions[0].caption, QStringLiteral("出厂设置"));
    QCOMPARE(f.questions[0].text, QStringLiteral("确认恢复至出厂设置吗？"));
    QVERIFY(f.questions[0].cancelIsDefault);  // OK by accident would wipe the keyboard
    QVERIFY(f.Commands().empty());
    QVERIFY(f.ctx.config.image == before);
    QVERIFY(!f.State().lightingFolded);

    f.answerOk = true;
    f.Click(kRestore.x(), kRestore.y());
    QVERIFY(f.messages.empty());
    QVERIFY(!f.Commands().empty());
    // Only the first command is pinned down; the reset may be followed by others.
    QCOMPARE(f.Commands().front().first, int(command::kFactoryReset));
    QVERIFY(f.State().lightingFolded && f.State().gameModeFolded && f.State().responseFolded &&
            f.State().reportFolded);
    // The image held 20 before, so 50 shows that the factory values reached memory, and the next
    // line that the slider followed.
    QCOMPARE(f.Image().LightBrightness(), std::uint8_t(50));
    QCOMPARE(f.Slider(kSliderBrightnessId)->value(), 50);
    QVERIFY(f.ctx.config.syncedImage == f.ctx.config.image);
  }

  // The window's own message boxes: the restore question in the skin's look, answered with
  // Return as a person in a hurry would, keeps the keyboard as it is.
  void restoreQuestionIsASkinnedBoxThatDefaultsToCancel() {
    KeyboardWindow f;
    f.OpenConnected();
    // Replaces the fixture's recorded prompts with real message boxes, so the question has to be
    // answered through the box itself.
    f.window->SetPrompts(MessageBoxPrompts(f.window.get()));
    QStringList buttons;
    QString caption;
    // Arranged before the click because the box opens and is answered while the click is being
    // handled. The lambda fills the two locals by reference.
    const auto answer = AnswerNextMessageBox(Qt::Key_Return, [&](QMessageBox& box) {
      caption = box.windowTitle();
      for (QAbstractButton* b : box.buttons()) buttons << b->text();
    });
    f.Click(kRestore.x(), kRestore.y());
    QVERIFY(answer->answered);
    QCOMPARE(caption, QStringLiteral("出厂设置"));
    // Qt orders dialog buttons by platform, so the texts are sorted before they are compared.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QStringLiteral("取消"), QStringLiteral("确定")}));
    QVERIFY(f.Commands().empty());
  }

  void closeWritesTheSyncedCopiesAndEndsTheWindow() {
    KeyboardWindow f;
    f.OpenConnected();
    QSignalSpy accepted(f.window.get(), &QDialog::accepted);
    // Changes the working table but not the synced one, and the save after it puts the change in
    // the file. Close must then replace that file content with the synced copies.
    f.ctx.config.table[7].kind() = static_cast<std::uint8_t>(ActionKind::PlaySound);
    SaveKeymap(f.ctx.programFolder, f.ctx.config.image, f.ctx.config.table);
    f.Click(kClose.x(), kClose.y());
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(f.KeymapFile(), KeyboardWindow::Bytes(f.ctx.config.syncedImage, f.ctx.config.syncedTable));
  }

  void minimiseHidesTheWindow() {
    KeyboardWindow f;
    f.OpenConnected();
    f.Click(960, 10);
    QCOMPARE(f.hides, 1);
    QVERIFY(!f.window->isVisible());
  }

  void helpRowsOpenTheHomePageAndTheUpdateProgram() {
    KeyboardWindow f;
    f.OpenConnected();
    // The update program that the firmware offer starts, on this platform's name.
    QFile update(FromPath(UpdateProgramPath(f.ctx.programFolder)));
    // Opening for writing creates the file. It can stay empty because the launcher only records
    // what it is asked to start.
    QVERIFY(update.open(QIODevice::WriteOnly));
    update.close();
    f.Click(kHelp.x(), kHelp.y());
    QVERIFY(f.State().helpOpen);
    f.Click(900, 30);  // row 0
    QVERIFY(!f.State().helpOpen);
    f.Click(kHelp.x(), kHelp.y());
    f.Click(900, 55);  // row 1
    f.Click(kHelp.x(), kHelp.y());
    f.Click(900, 90);  // row 2: nothing
    f.Click(kHelp.x(), kHelp.y());
    f.Click(500, 500);  // outside: closes only
    QVERIFY(!f.State().helpOpen);

    // Two calls for four clicks: row 0 and row 1 made one each, row 2 and the click outside none.
    QCOMPARE(f.launcher.calls.size(), std::size_t(2));
    QCOMPARE(f.launcher.calls[0].kind, RecordingLauncher::Kind::OpenUrl);
    QCOMPARE(f.launcher.calls[0].url, screens::HomePageAddress());
    QCOMPARE(f.launcher.calls[1].kind, RecordingLauncher::Kind::StartProgram);
    QVERIFY(f.launcher.calls[1].path == f.ctx.programFolder / "Velmora_Update");
    QVERIFY(f.launcher.calls[1].arguments.empty());

    // Without the update program the row starts nothing, as the offer does.
    QVERIFY(update.remove());
    // The file is gone by now, so its presence is checked at the time of the click and the count
    // stays at 2.
    f.Click(kHelp.x(), kHelp.y());
    f.Click(900, 55);
    QCOMPARE(f.launcher.calls.size(), std::size_t(2));
  }

  void homePageAcceptsOnlyWebAddresses_data() {
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("address");
    QTest::newRow("unset") << QString() << QString::fromLatin1(screens::kDefaultHomePage);
    QTest::newRow("https") << "https://example.org/kb" << "https://example.org/kb";
    QTest::newRow("http") << "http://example.org" << "http://example.org";
    QTest::newRow("file") << "file:///etc/passwd" << QString::fromLatin1(screens::kDefaultHomePage);
    QTest::newRow("program") << "/usr/bin/xterm" << QString::fromLatin1(screens::kDefaultHomePage);
    QTest::newRow("no host") << "https://" << QString::fromLatin1(screens::kDefaultHomePage);
  }
  void homePageAcceptsOnlyWebAddresses() {
    QFETCH(QString, variable);
    QFETCH(QString, address);
    if (variable.isNull()) {
      qunsetenv(screens::kHomePageVariable);
    } else {
      qputenv(screens::kHomePageVariable, variable.toUtf8());
    }
    // The address follows the environment at each call, so every row sees its own value.
    QCOMPARE(QString::fromStdString(screens::HomePageAddress()), address);
    qunsetenv(screens::kHomePageVariable);
  }

  void deviceSyncedRepaintsAndAsksForTheVersionCheckOnlyAfterARead() {
    KeyboardWindow f;
    f.OpenConnected();
    QSignalSpy versionCheck(f.window.get(), &MainWindow::versionCheckDue);
    // Set directly in the image, so the slider can show 2 only if the sync notification brings it
    // up to date.
    f.Image().ReportRate() = 2;

    int before = f.window->RepaintCount();
    f.window->OnDeviceSynced(1);
    QCOMPARE(versionCheck.count(), 0);
    QVERIFY(f.Commands().empty());
    QCOMPARE(f.window->RepaintCount() - before, 1);
    QCOMPARE(f.Slider(kSliderReportRateId)->value(), 2);
    QCOMPARE(f.KeymapFile(), KeyboardWindow::Bytes(f.ctx.config.image, f.ctx.config.table));

    before = f.window->RepaintCount();
    // With 0 the window also asks for the lighting state and signals the version check; with 1
    // above it did neither. Both repaint exactly once.
    f.window->OnDeviceSynced(0);
    QCOMPARE(versionCheck.count(), 1);
    QCOMPARE(f.Commands(), (std::vector<std::pair<int, int>>{{command::kGetLighting, 0}}));
    QCOMPARE(f.window->RepaintCount() - before, 1);
  }

  void keyboardKeyEventRunsTheHostAction() {
    KeyboardWindow f;
    f.OpenConnected();
    const std::filesystem::path folder = f.ctx.programFolder / "Music";
    std::filesystem::create_directory(folder);
    // A reference into the window's own table, so the key event below finds this record by its vk
    // code, not by the index 20.
    KeyActionRecord& record = f.ctx.config.table[20];
    record.kind() = static_cast<std::uint8_t>(ActionKind::OpenFolder);
    record.setPath(folder.u16string());
    f.window->OnDeviceKeyEvent(record.vk());
    f.window->OnDeviceKeyEvent(0x7E);  // no record holds this one
    QCOMPARE(f.launcher.calls.size(), std::size_t(1));
    QCOMPARE(f.launcher.calls[0].kind, RecordingLauncher::Kind::OpenFolder);
  }
};

// Supplies main, which creates the application object and runs the slots. The moc include after it
// is needed because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(MainWindowCommandsTest)
#include "main_window_commands.moc"

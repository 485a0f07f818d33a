// The firmware check after a full read: which keyboard versions lead to the update offer, and
// what the answer to the offer starts.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "core/device/link_commands.h"
#include "core/keymap/recording_launcher.h"
#include "gui/qt/app/firmware_update.h"
#include "gui/qt/app/launch_options.h"

using velmora::Configuration;
using velmora::DeviceVersion;
using velmora::ExpectedVersion;
using velmora::RecordingLauncher;
using namespace velmora;
using namespace velmora::gui;

// Two data-driven Qt tests. QtTest fills a table from each _data slot and then runs the slot of
// the same name once per row, where QFETCH reads the columns by name. One test checks the bare
// version comparison; the other runs the whole check with a lambda answering the question and a
// recording launcher noting the start. The metatype declaration lets the outcome enum be a table
// column.
Q_DECLARE_METATYPE(FirmwareCheckOutcome)

class FirmwareCheckTest : public QObject {
  Q_OBJECT
 private slots:
  void proposal_data() {
    QTest::addColumn<int>("deviceMajor");
    QTest::addColumn<int>("deviceMinor");
    QTest::addColumn<int>("expectedMajor");
    QTest::addColumn<int>("expectedMinor");
    QTest::addColumn<bool>("proposed");
    QTest::newRow("older minor") << 1 << 3 << 1 << 4 << true;
    QTest::newRow("same") << 1 << 4 << 1 << 4 << false;
    // The major number decides first: comparing minors alone, 0 against 9, would wrongly ask here.
    QTest::newRow("newer major, lower minor") << 2 << 0 << 1 << 9 << false;
    QTest::newRow("older major, higher minor") << 0 << 9 << 1 << 0 << true;
    QTest::newRow("newer minor") << 1 << 9 << 1 << 4 << false;
    QTest::newRow("no VER.bin (0.0) never asks") << 0 << 0 << 0 << 0 << false;
    // Read as a signed byte, 200 would be -56 and so below 0, and no update would be proposed.
    QTest::newRow("unsigned bytes") << 1 << 0 << 1 << 200 << true;
    QTest::newRow("unsigned major") << 0x7F << 0 << 0x80 << 0 << true;
  }
  void proposal() {
    QFETCH(int, deviceMajor);
    QFETCH(int, deviceMinor);
    QFETCH(int, expectedMajor);
    QFETCH(int, expectedMinor);
    QFETCH(bool, proposed);
    const ExpectedVersion expected{static_cast<std::uint8_t>(expectedMajor), static_cast<std::uint8_t>(expectedMinor)};
    const DeviceVersion device{static_cast<std::uint8_t>(deviceMajor), static_cast<std::uint8_t>(deviceMinor)};
    QCOMPARE(velmora::NeedsFirmwareUpdate(device, expected), proposed);
  }

  void offer_data() {
    QTest::addColumn<int>("deviceMinor");
    QTest::addColumn<bool>("answerOk");
    QTest::addColumn<bool>("updateProgramPresent");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<FirmwareCheckOutcome>("outcome");
    QTest::newRow("older, OK") << 3 << true << true << true << FirmwareCheckOutcome::UpdateStarted;
    QTest::newRow("older, Cancel") << 3 << false << true << true << FirmwareCheckOutcome::Declined;
    // The question still comes first; that the program is absent shows only after OK, and nothing
    // is launched.
    QTest::newRow("older, OK, no update program") << 3 << true << false << true << FirmwareCheckOutcome::UpdateMissing;
    QTest::newRow("as expected") << 4 << true << true << false << FirmwareCheckOutcome::UpToDate;
  }
  void offer() {
    QFETCH(int, deviceMinor);
    QFETCH(bool, answerOk);
    QFETCH(bool, updateProgramPresent);
    QFETCH(bool, asked);
    QFETCH(FirmwareCheckOutcome, outcome);

    QTemporaryDir program;
    const auto folder = ToPath(program.path());
    // An empty file is enough to count as present. It is closed at the end of this block, before
    // the check runs.
    if (updateProgramPresent) {
      QFile update(FromPath(UpdateProgramPath(folder)));
      QVERIFY(update.open(QIODevice::WriteOnly));
    }
    Configuration config;
    config.expectedVersion = {1, 4};
    config.deviceVersion = {1, static_cast<std::uint8_t>(deviceMinor)};
    QStringList questions;
    UserPrompts prompts;
    prompts.askOkCancel = [&](const QString& caption, const QString& text) {
      // Caption and text are joined with a bar, so one comparison below covers both.
      questions << caption + "|" + text;
      return answerOk;
    };
    RecordingLauncher launcher;

    QCOMPARE(RunFirmwareCheck(config, prompts, launcher, folder), outcome);

    // A failed QCOMPARE returns from the slot, so first() is never reached on an empty list.
    QCOMPARE(questions.size(), asked ? 1 : 0);
    if (asked) QCOMPARE(questions.first(), QStringLiteral("固件更新|检测到键盘版本与Driver的版本不匹配，是否进行更新？"));
    if (outcome == FirmwareCheckOutcome::UpdateStarted) {
      QCOMPARE(launcher.calls.size(), std::size_t(1));
      QCOMPARE(launcher.calls[0].kind, RecordingLauncher::Kind::StartProgram);
      QCOMPARE(FromPath(launcher.calls[0].path), FromPath(folder / kUpdateProgramName));
      QVERIFY(launcher.calls[0].arguments.empty());
    } else {
      QVERIFY(launcher.calls.empty());
    }
  }
};

// No GUI application is created, since the prompt is a plain callback and no widget is shown.
QTEST_GUILESS_MAIN(FirmwareCheckTest)
#include "app_firmware_check.moc"

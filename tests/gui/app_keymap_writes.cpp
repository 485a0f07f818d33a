// When the running program writes keymap.bin: never from an image nobody read (no keyboard yet
// and no keymap.bin, on a desktop without a notification area where the window is up), but as
// soon as the keyboard arrives and was read; and a read that cannot be written is told.
#include <filesystem>

#include <QTest>

#include "app_shell_fixture.h"
#include "core/model/data_files.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::gui::testing;

namespace fs = std::filesystem;

namespace {

const QPoint kCancel(890, 620), kClose(985, 12);

void Click(QWidget& window, QPoint at) {
  QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, at);
  QCoreApplication::processEvents();
}

}  // namespace

class AppKeymapWritesTest : public QObject {
  Q_OBJECT
 private slots:
  void noKeymapFileUntilTheKeyboardWasRead() {
    ShellRun run;
    AppShell& shell = run.Make(/*notificationArea=*/false);
    run.keyboard().Unplug();
    shell.Start();
    QVERIFY(shell.window().isVisible());
    QTRY_COMPARE(run.messages.size(), qsizetype(1));  // the no-keyboard warning

    shell.context().config.image.LightEffect() = 3;
    Click(shell.window(), kCancel);
    QVERIFY(!fs::exists(run.folder() / kKeymapFileName));
    QCOMPARE(run.messages.size(), qsizetype(1));

    // The keyboard arrives and is read: from now on its configuration is what keymap.bin holds.
    run.keyboard().Plug();
    QTRY_VERIFY_WITH_TIMEOUT(fs::exists(run.folder() / kKeymapFileName), 6000);
    QTRY_VERIFY(shell.deviceChangesIdle());
    Configuration saved;
    LoadKeymap(run.folder(), saved, KeymapLoadMode::Normal);
    QCOMPARE(saved.image.LightEffect(), run.keyboard().Memory().lightEffect);
    QCOMPARE(run.messages.size(), qsizetype(1));
  }

  void aReadThatCannotBeWrittenIsTold() {
    ShellRun run;
    fs::create_directory(run.folder() / kKeymapFileName);  // keymap.bin is a folder
    AppShell& shell = run.Make();
    shell.Start();
    QTRY_VERIFY(run.StartupReadDone());
    QTRY_COMPARE(run.messages.size(), qsizetype(2));
    // Said at start-up that keymap.bin cannot be read, then that the keyboard's read was not written.
    QVERIFY2(run.messages[0].contains(QStringLiteral("cannot read")), qPrintable(run.messages[0]));
    QVERIFY2(run.messages[1].contains(QStringLiteral("键盘的设置已读出，但未能写入 keymap.bin")) &&
                 run.messages[1].contains(QString::fromStdString((run.folder() / kKeymapFileName).string())),
             qPrintable(run.messages[1]));
    QVERIFY(fs::is_directory(run.folder() / kKeymapFileName));
  }
};

QTEST_MAIN(AppKeymapWritesTest)
#include "app_keymap_writes.moc"

// A key assigned "启动程序" starts its program when it is pressed on the keyboard: once per
// press, in the program's own folder, also when the press comes while a dialog is open (then it
// starts once the dialog has closed).
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include "app_shell_fixture.h"
#include "core/device/link_commands.h"
#include "core/keymap/assignment.h"
#include "gui/qt/app/qt_launcher.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::gui::testing;

namespace {

constexpr std::size_t kKey = 63;  // A

// A program in a folder of its own, with a space in both names; each start appends the folder it
// runs in to a marker file beside it.
QString WriteProgram(const QString& home) {
  const QString folder = home + "/my tools";
  QDir().mkpath(folder);
  const QString program = folder + "/count starts.sh";
  QFile script(program);
  if (!script.open(QIODevice::WriteOnly)) return {};
  script.write("#!/bin/sh\npwd >> started.txt\n");
  script.close();
  script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
  return program;
}

// The program runs with the keyboard read, and key A starts the program of WriteProgram (which
// it returns); the keyboard is told to report that key.
QString StartWithProgramKey(ShellRun& run) {
  AppShell& shell = run.Make();
  shell.Start();
  [&] { QTRY_VERIFY(run.StartupReadDone()); }();
  const QString program = WriteProgram(run.home.path());
  AppContext& ctx = shell.context();
  AssignmentRequest request;
  request.choice = AssignmentChoice::StartProgram;
  request.path = program.toStdU16String();
  [&] {
    QCOMPARE(ApplyAssignment(ctx.config, ctx.macros, ctx.keyNames, kKey, request, ctx.programFolder).status,
             AssignmentStatus::Applied);
    QVERIFY(ApplyConfiguration(shell.link(), ctx.config, ctx.programFolder).Applied());
  }();
  return program;
}

}  // namespace

class HostActionsTest : public QObject {
  Q_OBJECT
 private slots:
  void pressStartsTheProgramInItsFolder() {
    ShellRun run;
    const QString program = StartWithProgramKey(run);
    QVERIFY(!QTest::currentTestFailed());

    QVERIFY(run.keyboard().PressKey(kKey));
    QTRY_COMPARE(run.launcher.calls.size(), std::size_t(1));
    const RecordingLauncher::Call& call = run.launcher.calls[0];
    QCOMPARE(call.kind, RecordingLauncher::Kind::StartProgram);
    QCOMPARE(FromPath(call.path), program);
    QCOMPARE(FromPath(call.workingFolder), run.home.path() + "/my tools");
    QVERIFY(call.arguments.empty());
  }

  // Presses while a dialog (and a message box over it) is open wait for both to close, and then
  // each runs once, in order.
  void pressDuringADialogRunsOnceAfterIt() {
    ShellRun run;
    StartWithProgramKey(run);
    QVERIFY(!QTest::currentTestFailed());

    QDialog dialog(&run.shell->window());
    std::size_t duringDialog = 99, duringMessage = 99;
    QTimer::singleShot(0, &dialog, [&] {
      QVERIFY(run.keyboard().PressKey(kKey));
      QTest::qWait(300);  // the key event has long arrived
      QMessageBox box(QMessageBox::Information, "宏管理", "text", QMessageBox::Ok, &dialog);
      QTimer::singleShot(0, &box, [&] {
        QVERIFY(run.keyboard().PressKey(kKey));
        QTest::qWait(300);
        duringMessage = run.launcher.calls.size();
        box.accept();
      });
      box.exec();
      QTest::qWait(300);
      duringDialog = run.launcher.calls.size();
      dialog.reject();
    });
    dialog.exec();
    QCOMPARE(duringMessage, std::size_t(0));
    QCOMPARE(duringDialog, std::size_t(0));
    QTRY_COMPARE(run.launcher.calls.size(), std::size_t(2));
    QTest::qWait(300);
    QCOMPARE(run.launcher.calls.size(), std::size_t(2));
  }

  void realStartRunsTheProgramOnce() {
    QtLauncher desktop;
    ShellRun run;
    run.desktop = &desktop;
    StartWithProgramKey(run);
    QVERIFY(!QTest::currentTestFailed());

    QVERIFY(run.keyboard().PressKey(kKey));
    const QString marker = run.home.path() + "/my tools/started.txt";
    QTRY_VERIFY(QFile::exists(marker));
    QTest::qWait(500);
    QCOMPARE(ReadAll(marker), (QFileInfo(run.home.path() + "/my tools").canonicalFilePath() + "\n").toUtf8());
  }
};

QTEST_MAIN(HostActionsTest)
#include "app_host_actions.moc"

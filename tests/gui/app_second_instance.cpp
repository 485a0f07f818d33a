// Starting the program twice: the second copy says "The Profile is running." and ends without
// starting anything, and the first copy goes on untouched.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class SecondInstanceTest : public QObject {
  Q_OBJECT
 private slots:
  void secondCopyRefuses() {
    const QString program = QStringLiteral(VELMORA_PROGRAM_DIR "/velmora");
    if (!QFile::exists(program)) QSKIP("the velmora executable is not built");
    QTemporaryDir runtime, firstHome, secondHome;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");

    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(program, {"--home", firstHome.path(), "--sim", firstHome.filePath("sim.bin")});
    QVERIFY(first.waitForStarted());
    // The first copy is past its start-up once it has written its files.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(firstHome.filePath("keymap.bin")), 10000);

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(program, {"--home", secondHome.path(), "--sim", secondHome.filePath("sim.bin")});
    QVERIFY(second.waitForStarted());
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += second.readAllStandardError()).contains("The Profile is running."), 5000);
    // It shows its message and starts nothing: no files, no simulated keyboard.
    QTest::qWait(1500);
    QVERIFY(QDir(secondHome.path()).isEmpty());
    QCOMPARE(first.state(), QProcess::Running);

    second.kill();
    second.waitForFinished();
    first.terminate();
    if (!first.waitForFinished(5000)) first.kill();
  }
};

QTEST_GUILESS_MAIN(SecondInstanceTest)
#include "app_second_instance.moc"

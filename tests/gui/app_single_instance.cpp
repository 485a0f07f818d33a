// Only one copy of the program runs: a second copy is refused while the first holds its lock, a
// lock left by a crashed copy is taken over, and a long-running copy's lock never goes stale.
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/qt/app/single_instance.h"

using velmora::gui::SingleInstanceGuard;

class SingleInstanceTest : public QObject {
  Q_OBJECT
 private slots:
  void secondCopyIsRefusedWhileTheFirstRuns() {
    QTemporaryDir runtime;
    SingleInstanceGuard first(runtime.path());
    QVERIFY(first.Acquire());
    {
      SingleInstanceGuard second(runtime.path());
      QVERIFY(!second.Acquire());
    }
    // The refused copy leaves the first copy's lock alone.
    QVERIFY(QFile::exists(first.lockFilePath()));
    SingleInstanceGuard third(runtime.path());
    QVERIFY(!third.Acquire());
  }

  void lockIsFreedWhenTheFirstCopyEnds() {
    QTemporaryDir runtime;
    {
      SingleInstanceGuard first(runtime.path());
      QVERIFY(first.Acquire());
    }
    SingleInstanceGuard next(runtime.path());
    QVERIFY(next.Acquire());
  }

  // A lock file left on disk is taken over only when the process that wrote it has ended.
  void leftLockFile_data() {
    QTest::addColumn<bool>("ownerAlive");
    QTest::addColumn<bool>("acquired");
    QTest::newRow("owner crashed") << false << true;
    QTest::newRow("owner still running") << true << false;
  }
  void leftLockFile() {
    QFETCH(bool, ownerAlive);
    QFETCH(bool, acquired);
    QTemporaryDir runtime;
    qint64 pid = QCoreApplication::applicationPid();
    if (!ownerAlive) {
      // A process that has ended stands for the crashed copy.
      QProcess gone;
      gone.start(QStringLiteral("/bin/true"));
      QVERIFY(gone.waitForStarted());
      pid = gone.processId();
      QVERIFY(gone.waitForFinished());
    }
    WriteLockFile(runtime.path(), pid);

    SingleInstanceGuard guard(runtime.path());
    QCOMPARE(guard.Acquire(), acquired);
  }

  void oldLockOfARunningCopyStillHolds() {
    QTemporaryDir runtime;
    SingleInstanceGuard first(runtime.path());
    QVERIFY(first.Acquire());
    // The first copy has been running for a day.
    QFile file(first.lockFilePath());
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    file.close();

    SingleInstanceGuard second(runtime.path());
    QVERIFY(!second.Acquire());
  }

  void lockFileIsNamedAfterTheMutex() {
    QCOMPARE(SingleInstanceGuard::LockFileName(), QStringLiteral("{57D1171D-1a34-0804-8A3A-65ABA2150000}.lock"));
  }

 private:
  // A lock file as a copy of this program writes it: pid, program name, host name.
  static void WriteLockFile(const QString& folder, qint64 pid) {
    QFile file(QDir(folder).filePath(SingleInstanceGuard::LockFileName()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::number(pid) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + "\n");
  }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "app_single_instance.moc"

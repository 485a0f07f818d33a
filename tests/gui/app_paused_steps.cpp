// Arrival and removal steps wait for their pauses without freezing the window, and run in the
// order in which the events came, whatever the lengths of their pauses.
#include <QElapsedTimer>
#include <QtTest>

#include "gui/qt/app/paused_steps.h"

using namespace std::chrono_literals;
using velmora::gui::PausedSteps;

class PausedStepsTest : public QObject {
  Q_OBJECT
 private slots:
  void stepsRunInOrderAfterTheirPauses() {
    PausedSteps steps;
    QStringList ran;
    QElapsedTimer clock;
    clock.start();
    qint64 firstAt = 0, secondAt = 0;
    steps.Add(200ms, [&] { ran << "arrival"; firstAt = clock.elapsed(); });
    steps.Add(50ms, [&] { ran << "removal"; secondAt = clock.elapsed(); });
    QVERIFY(!steps.idle());
    QVERIFY(ran.isEmpty());  // nothing runs inside Add
    QTRY_VERIFY(steps.idle());
    QCOMPARE(ran, QStringList({"arrival", "removal"}));
    QVERIFY2(firstAt >= 195, qPrintable(QString::number(firstAt)));
    QVERIFY2(secondAt - firstAt >= 45, qPrintable(QString::number(secondAt - firstAt)));
  }

  void eventLoopRunsDuringAPause() {
    PausedSteps steps;
    bool stepRan = false;
    bool otherWorkRan = false;
    steps.Add(100ms, [&] { stepRan = true; });
    QTimer::singleShot(10ms, [&] { otherWorkRan = !stepRan; });
    QTRY_VERIFY(stepRan);
    QVERIFY(otherWorkRan);
  }

  void stepQueuedInsideAStepWaitsForItsOwnPause() {
    PausedSteps steps;
    QStringList ran;
    steps.Add(0ms, [&] {
      ran << "first";
      steps.Add(30ms, [&] { ran << "queued inside"; });
      // A nested event loop (a message box) must not start the queued step early.
      QEventLoop loop;
      QTimer::singleShot(80ms, &loop, &QEventLoop::quit);
      loop.exec();
      ran << "first done";
    });
    QTRY_VERIFY(steps.idle());
    QCOMPARE(ran, QStringList({"first", "first done", "queued inside"}));
  }

  void clearForgetsPendingSteps() {
    PausedSteps steps;
    bool ran = false;
    steps.Add(20ms, [&] { ran = true; });
    steps.Clear();
    QVERIFY(steps.idle());
    QTest::qWait(60);
    QVERIFY(!ran);
  }
};

QTEST_GUILESS_MAIN(PausedStepsTest)
#include "app_paused_steps.moc"

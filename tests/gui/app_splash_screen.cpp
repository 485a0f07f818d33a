// The splash screen takes its picture's size and closes itself at the 52nd tick of its 20 ms
// timer (about 1.04 s), with or without its picture.
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/qt/app/splash_screen.h"

using velmora::gui::SplashScreen;

// Both tests point a SplashScreen at a png folder inside a temporary directory, block in Run()
// until it closes itself, then check what it recorded.
class SplashScreenTest : public QObject {
  Q_OBJECT
 private slots:
  void showsThePictureAtItsSizeForFiftyTwoTicks() {
    QTemporaryDir program;
    QVERIFY(QDir(program.path()).mkpath("png"));
    QImage picture(123, 45, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(program.filePath("png/SplashScreen.png")));

    SplashScreen splash(program.filePath("png"));
    QSize shownSize;
    // Run() blocks, so a timer samples the size from within, long before the close near 1040 ms.
    // If hidden, it stores an invalid QSize, which fails the comparison below.
    QTimer::singleShot(200, &splash, [&] { shownSize = splash.isVisible() ? splash.size() : QSize(); });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(splash.Run(), int(QDialog::Accepted));
    const qint64 elapsed = clock.elapsed();

    QCOMPARE(splash.ticks(), 52);
    // 52 ticks of 20 ms make 1040 ms; the bound leaves 40 ms for early timers, and slow machines
    // have no upper limit.
    QVERIFY2(elapsed >= 1000, qPrintable(QString::number(elapsed)));
    QCOMPARE(splash.pictureSize(), QSize(123, 45));
    QCOMPARE(shownSize, QSize(123, 45));
    QVERIFY(!splash.isVisible());
  }

  void missingPictureStillClosesInTime() {
    QTemporaryDir program;
    // The png folder is never created here, so no picture can load.
    SplashScreen splash(program.filePath("png"));
    QElapsedTimer clock;
    clock.start();
    splash.Run();
    QCOMPARE(splash.ticks(), 52);
    QVERIFY(clock.elapsed() >= 1000);
    QCOMPARE(splash.pictureSize(), QSize(0, 0));
  }
};

QTEST_MAIN(SplashScreenTest)
#include "app_splash_screen.moc"

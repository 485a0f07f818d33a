// The keyboard link's threads hand over to the UI thread: the start-up read is handled on the
// UI thread while its reader waits, key events are queued without waiting, and shutting down
// releases a reader whose read was never handled.
#include <atomic>
#include <thread>

#include <QtTest>

#include "gui/qt/app/qt_ui_sink.h"

using velmora::StartupReadResult;
using velmora::gui::QtUiSink;

class UiSinkTest : public QObject {
  Q_OBJECT
 private slots:
  void readIsHandledOnTheUiThreadWhileTheReaderWaits() {
    std::atomic<bool> readerReturned = false;
    bool handledOnUiThread = false;
    bool readerWasWaiting = false;
    int lightEffect = -1;
    QtUiSink sink(
        [&](const StartupReadResult& read) {
          handledOnUiThread = QThread::currentThread() == qApp->thread();
          readerWasWaiting = !readerReturned;
          lightEffect = read.image.LightEffect();
        },
        nullptr);

    std::thread reader([&] {
      StartupReadResult read;
      read.image.LightEffect() = 7;
      sink.ConfigurationRead(read);
      readerReturned = true;
    });
    QTRY_VERIFY(readerReturned);
    reader.join();
    QVERIFY(handledOnUiThread);
    QVERIFY(readerWasWaiting);
    QCOMPARE(lightEffect, 7);
  }

  void keyEventsAreQueuedInOrderWithoutWaiting() {
    QList<int> codes;
    QtUiSink sink(nullptr, [&](std::uint8_t code) { codes << code; });
    // The UI thread is busy (for instance waiting for an acknowledgement): posting must not block.
    std::thread listener([&] {
      for (std::uint8_t code : {0x70, 0x71, 0x05}) sink.PostKeyEvent(code);
    });
    listener.join();
    QVERIFY(codes.isEmpty());
    QTRY_COMPARE(codes, QList<int>({0x70, 0x71, 0x05}));
  }

  void closingReleasesAWaitingReader() {
    bool handled = false;
    std::atomic<bool> readerReturned = false;
    QtUiSink sink([&](const StartupReadResult&) { handled = true; }, nullptr);
    std::thread reader([&] {
      sink.ConfigurationRead(StartupReadResult{});
      readerReturned = true;
    });
    // The reader has queued its read; the UI thread shuts down before it gets to it.
    QTest::qSleep(50);
    sink.Close();
    reader.join();
    QVERIFY(readerReturned);
    QCoreApplication::processEvents();
    QVERIFY(!handled);

    // After closing nothing is handed over any more, and nobody waits.
    sink.ConfigurationRead(StartupReadResult{});
    sink.PostKeyEvent(1);
    QCoreApplication::processEvents();
    QVERIFY(!handled);
  }
};

QTEST_GUILESS_MAIN(UiSinkTest)
#include "app_ui_sink.moc"

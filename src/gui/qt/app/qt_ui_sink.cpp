#include "gui/qt/app/qt_ui_sink.h"

#include <algorithm>

#include <QMetaObject>

namespace velmora::gui {

struct QtUiSink::Handover {
  bool done = false;       // handled, or dropped at shutdown
  bool cancelled = false;  // dropped: the read must not be touched any more
};

QtUiSink::QtUiSink(ReadHandler onRead, KeyEventHandler onKeyEvent)
    : receiver_(std::make_unique<QObject>()), onRead_(std::move(onRead)), onKeyEvent_(std::move(onKeyEvent)) {}

QtUiSink::~QtUiSink() {
  Close();
  receiver_.reset();
}

void QtUiSink::ConfigurationRead(const StartupReadResult& read) {
  auto handover = std::make_shared<Handover>();
  {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    waiting_.push_back(handover);
  }
  QMetaObject::invokeMethod(
      receiver_.get(),
      [this, handover, &read] {
        {
          std::lock_guard lock(mutex_);
          if (handover->cancelled) return;
        }
        // `read` lives on the reader's stack while the reader waits. The handler may run a nested
        // event loop (a message box) in which the program can start to shut down and release
        // the reader, so it works on a copy.
        const StartupReadResult copy = read;
        if (onRead_) onRead_(copy);
        std::lock_guard lock(mutex_);
        handover->done = true;
        std::erase(waiting_, handover);
        released_.notify_all();
      },
      Qt::QueuedConnection);

  std::unique_lock lock(mutex_);
  released_.wait(lock, [&] { return handover->done; });
}

void QtUiSink::PostKeyEvent(std::uint8_t code) {
  {
    std::lock_guard lock(mutex_);
    if (closed_) return;
  }
  QMetaObject::invokeMethod(
      receiver_.get(),
      [this, code] {
        {
          std::lock_guard lock(mutex_);
          if (closed_) return;
        }
        if (onKeyEvent_) onKeyEvent_(code);
      },
      Qt::QueuedConnection);
}

void QtUiSink::Close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  for (const auto& handover : waiting_) {
    handover->cancelled = true;
    handover->done = true;
  }
  waiting_.clear();
  released_.notify_all();
}

}  // namespace velmora::gui

#pragma once
// The keyboard link's threads hand their results to the UI thread through Qt's event queue:
// a key event is queued and the listener goes on at once; the start-up read is queued and its
// reader waits until the UI thread has handled it, or until the program shuts down (then the
// read is dropped and the reader is released, so that closing never waits on a reader that
// waits on the closed window).
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <QObject>

#include "core/device/ui_sink.h"

namespace velmora::gui {

class QtUiSink final : public UiSink {
 public:
  using ReadHandler = std::function<void(const StartupReadResult&)>;
  using KeyEventHandler = std::function<void(std::uint8_t code)>;

  // The handlers run on the thread of this object's creation (the UI thread).
  QtUiSink(ReadHandler onRead, KeyEventHandler onKeyEvent);
  ~QtUiSink() override;

  void ConfigurationRead(const StartupReadResult& read) override;
  void PostKeyEvent(std::uint8_t code) override;

  // Releases a waiting reader and drops whatever is still queued or handed over later.
  void Close();

 private:
  struct Handover;

  std::unique_ptr<QObject> receiver_;  // lives on the UI thread; queued calls die with it
  ReadHandler onRead_;
  KeyEventHandler onKeyEvent_;
  std::mutex mutex_;
  std::condition_variable released_;
  std::vector<std::shared_ptr<Handover>> waiting_;
  bool closed_ = false;
};

}  // namespace velmora::gui

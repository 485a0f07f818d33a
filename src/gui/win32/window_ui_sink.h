#pragma once
// The keyboard link's threads hand their results to the UI thread through the main window's
// message queue: a key event is posted and the listener goes on at once; the start-up read is
// posted and its reader waits until the UI thread has handled it, or until the program shuts
// down (the read is then dropped and the reader released, so that closing never waits on a
// reader that waits on the closed window).
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/device/ui_sink.h"

namespace velmora::win32 {

class WindowUiSink final : public UiSink {
 public:
  using Poster = std::function<void(std::function<void()>)>;  // runs a step on the UI thread
  using ReadHandler = std::function<void(const StartupReadResult&)>;
  using KeyEventHandler = std::function<void(std::uint8_t code)>;

  WindowUiSink(Poster post, ReadHandler onRead, KeyEventHandler onKeyEvent);
  ~WindowUiSink() override;

  void ConfigurationRead(const StartupReadResult& read) override;
  void PostKeyEvent(std::uint8_t code) override;
  // Releases a waiting reader and drops whatever is still queued or handed over later.
  void Close();

 private:
  struct Handover {
    bool done = false;
    bool cancelled = false;
  };

  Poster post_;
  ReadHandler onRead_;
  KeyEventHandler onKeyEvent_;
  // Shared with the posted steps, which may run after this sink is gone.
  struct Shared {
    std::mutex mutex;
    std::condition_variable released;
    std::vector<std::shared_ptr<Handover>> waiting;
    bool closed = false;
  };
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace velmora::win32

/*
 * Carries results from worker threads to the UI thread as posted steps, with one mutex guarding
 * the closed flag and the list of waiting readers. A start-up read blocks its caller until the
 * step or Close marks its handover done, while a key event returns right after posting.
 */
#include "gui/win32/window_ui_sink.h"

#include <algorithm>

namespace velmora::win32 {

WindowUiSink::WindowUiSink(Poster post, ReadHandler onRead, KeyEventHandler onKeyEvent)
    : post_(std::move(post)), onRead_(std::move(onRead)), onKeyEvent_(std::move(onKeyEvent)) {}

WindowUiSink::~WindowUiSink() { Close(); }

void WindowUiSink::ConfigurationRead(const StartupReadResult& read) {
  auto handover = std::make_shared<Handover>();
  const std::shared_ptr<Shared> shared = shared_;
  {
    std::lock_guard lock(shared->mutex);
    if (shared->closed) return;
    shared->waiting.push_back(handover);
  }
  post_([this, shared, handover, &read] {
    {
      std::lock_guard lock(shared->mutex);
      // Close has already released the reader here, so `read` may no longer exist and must not be
      // touched.
      if (handover->cancelled) return;
    }
    // `read` lives on the reader's stack while it waits; the handler may run a nested loop (a
    // message box) in which the program starts to shut down and releases the reader.
    const StartupReadResult copy = read;
    if (onRead_) onRead_(copy);
    std::lock_guard lock(shared->mutex);
    handover->done = true;
    std::erase(shared->waiting, handover);
    shared->released.notify_all();
  });
  std::unique_lock lock(shared->mutex);
  // The step or Close may finish before this wait begins; the predicate then sees `done` and
  // returns at once, so no wake-up is lost.
  shared->released.wait(lock, [&] { return handover->done; });
}

void WindowUiSink::PostKeyEvent(std::uint8_t code) {
  const std::shared_ptr<Shared> shared = shared_;
  {
    std::lock_guard lock(shared->mutex);
    if (shared->closed) return;
  }
  post_([this, shared, code] {
    {
      std::lock_guard lock(shared->mutex);
      if (shared->closed) return;
    }
    if (onKeyEvent_) onKeyEvent_(code);
  });
}

void WindowUiSink::Close() {
  std::lock_guard lock(shared_->mutex);
  shared_->closed = true;
  for (const auto& handover : shared_->waiting) {
    handover->cancelled = true;
    handover->done = true;
  }
  shared_->waiting.clear();
  shared_->released.notify_all();
}

}  // namespace velmora::win32

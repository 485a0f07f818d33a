/*
 * Runs queued steps one at a time on a window timer, starting each pause only once the step before
 * it has returned.
 */
#include "gui/win32/paused_steps.h"

namespace velmora::win32 {

void PausedSteps::Add(std::chrono::milliseconds pause, std::function<void()> step) {
  queue_.push_back({pause, std::move(step)});
  if (!waiting_) StartNext();
}

void PausedSteps::Clear() {
  queue_.clear();
  window_.StopTimer(timerId_);
  waiting_ = false;
}

void PausedSteps::StartNext() {
  if (queue_.empty()) {
    waiting_ = false;
    return;
  }
  waiting_ = true;
  window_.StartTimer(timerId_, static_cast<unsigned>(queue_.front().pause.count()), [this] {
    if (queue_.empty()) return;
    // Taken out of the queue before it runs, so the step itself may call Add or Clear.
    const std::function<void()> step = std::move(queue_.front().run);
    queue_.pop_front();
    if (step) step();
    StartNext();
  });
}

}  // namespace velmora::win32

#include "gui/qt/app/paused_steps.h"

#include <utility>

namespace velmora::gui {

PausedSteps::PausedSteps(QObject* parent) : QObject(parent) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &PausedSteps::RunFront);
}

void PausedSteps::Add(std::chrono::milliseconds pause, std::function<void()> step) {
  queue_.push_back({pause, std::move(step)});
  if (queue_.size() == 1 && !running_) StartNext();
}

void PausedSteps::Clear() {
  queue_.clear();
  timer_.stop();
}

void PausedSteps::StartNext() {
  if (queue_.empty() || timer_.isActive()) return;
  timer_.start(queue_.front().pause);
}

void PausedSteps::RunFront() {
  if (queue_.empty()) return;
  Step step = std::move(queue_.front());
  queue_.pop_front();
  // A step may open a message box and so run a nested event loop; steps queued meanwhile wait
  // until it has returned.
  running_ = true;
  step.run();
  running_ = false;
  StartNext();
}

}  // namespace velmora::gui

#pragma once
// A queue of steps that each run after their own pause, one after another, on the UI thread.
// Device arrival and removal are handled as such steps: the pauses they need (the keyboard
// settling after it appears, the listener ending before the handles close) keep their length
// and their order, but the window goes on painting and answering meanwhile.
#include <chrono>
#include <deque>
#include <functional>

#include <QObject>
#include <QTimer>

namespace velmora::gui {

class PausedSteps : public QObject {
  Q_OBJECT
 public:
  explicit PausedSteps(QObject* parent = nullptr);

  // Queues step to run `pause` after the previous step (or now, if none is pending) has run.
  void Add(std::chrono::milliseconds pause, std::function<void()> step);
  // Forgets every step that has not run yet.
  void Clear();
  bool idle() const { return queue_.empty() && !running_; }

 private:
  void StartNext();
  void RunFront();

  struct Step {
    std::chrono::milliseconds pause;
    std::function<void()> run;
  };
  std::deque<Step> queue_;
  QTimer timer_;
  bool running_ = false;
};

}  // namespace velmora::gui

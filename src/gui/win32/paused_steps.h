#pragma once
// A queue of steps that each run after their own pause, one after another, on the UI thread (a
// timer of the given window). Device arrival and removal run as such steps, so the window goes on
// painting while the keyboard settles or the listener ends.
#include <chrono>
#include <deque>
#include <functional>

#include "gui/win32/window.h"

namespace velmora::win32 {

class PausedSteps {
 public:
  PausedSteps(Window& window, UINT_PTR timerId) : window_(window), timerId_(timerId) {}

  void Add(std::chrono::milliseconds pause, std::function<void()> step);
  void Clear();

 private:
  void StartNext();

  struct Step {
    std::chrono::milliseconds pause;
    std::function<void()> run;
  };
  Window& window_;
  UINT_PTR timerId_;
  std::deque<Step> queue_;
  bool waiting_ = false;
};

}  // namespace velmora::win32

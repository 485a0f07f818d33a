#pragma once
// AckFlag: set by the device listener when the keyboard acknowledges a write on its event
// interface, cleared by WriteAll before each command, waited for by WriteAll. The wait wakes as
// soon as the flag is set and gives up after a bounded time.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace velmora {

class AckFlag {
 public:
  void Set();
  void Clear();
  bool IsSet() const;
  // True as soon as the flag is set (at once if it already is); false when `limit` passes first.
  bool WaitFor(std::chrono::milliseconds limit);

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool set_ = false;
};

}  // namespace velmora

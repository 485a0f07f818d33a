#pragma once
// A Pauser that returns at once and remembers every pause asked of it, in order. Safe to use
// from several threads.
#include <chrono>
#include <mutex>
#include <vector>

#include "core/device/pauser.h"

namespace velmora {

class RecordingPauser final : public Pauser {
 public:
  void Pause(std::chrono::milliseconds duration) override;

  std::vector<std::chrono::milliseconds> Pauses() const;
  std::chrono::milliseconds Total() const;  // sum of every pause so far
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::chrono::milliseconds> pauses_;
};

}  // namespace velmora

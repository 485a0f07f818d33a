/*
 * Keeps the requested pauses in a list behind a mutex, so tests can check their order and sum
 * without waiting.
 */
#include "core/device/recording_pauser.h"

namespace velmora {

void RecordingPauser::Pause(std::chrono::milliseconds duration) {
  std::lock_guard lock(mutex_);
  pauses_.push_back(duration);
}

// Returns a copy, so later pauses leave the caller's list unchanged.
std::vector<std::chrono::milliseconds> RecordingPauser::Pauses() const {
  std::lock_guard lock(mutex_);
  return pauses_;
}

std::chrono::milliseconds RecordingPauser::Total() const {
  std::lock_guard lock(mutex_);
  std::chrono::milliseconds total{0};
  for (auto p : pauses_) total += p;
  return total;
}

void RecordingPauser::Clear() {
  std::lock_guard lock(mutex_);
  pauses_.clear();
}

}  // namespace velmora

#include "core/device/ack_flag.h"

namespace velmora {

void AckFlag::Set() {
  {
    std::lock_guard lock(mutex_);
    set_ = true;
  }
  changed_.notify_all();
}

void AckFlag::Clear() {
  std::lock_guard lock(mutex_);
  set_ = false;
}

bool AckFlag::IsSet() const {
  std::lock_guard lock(mutex_);
  return set_;
}

bool AckFlag::WaitFor(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, limit, [this] { return set_; });
}

}  // namespace velmora

/*
 * Installs, removes and reports the shared device pointer under the exchange mutex.
 */
#include "core/device/feature_channel.h"

namespace velmora {

bool FeatureChannel::Attach(std::unique_ptr<HidDevice> device) {
  std::lock_guard lock(mutex_);
  if (device_) return false;
  device_ = std::move(device);
  return device_ != nullptr;
}

void FeatureChannel::Close() {
  // Outlives the lock scope, so the device's destructor runs after the mutex is released.
  std::unique_ptr<HidDevice> closing;
  {
    std::lock_guard lock(mutex_);
    closing = std::move(device_);
  }
}

bool FeatureChannel::Present() const {
  std::lock_guard lock(mutex_);
  return device_ != nullptr;
}

}  // namespace velmora

#pragma once
// The configuration interface (FeatureHandle) with the one lock under which every exchange runs
// (a request with its pauses and its reply or bulk run), and the Pauser of the protocol's pauses.
// The start-up reader and the UI thread both issue commands; exchanges never interleave.
#include <memory>
#include <mutex>
#include <utility>

#include "core/device/hid_device.h"
#include "core/device/pauser.h"

namespace velmora {

class FeatureChannel {
 public:
  explicit FeatureChannel(Pauser& pauser) : pauser_(pauser) {}

  // Runs one whole exchange under the lock: fn(HidDevice* device, Pauser& pauser). The device
  // is null while the configuration interface is absent.
  template <class Fn>
  decltype(auto) Exchange(Fn&& fn) {
    std::lock_guard lock(mutex_);
    return std::forward<Fn>(fn)(device_.get(), pauser_);
  }

  // Installs a newly opened interface; returns false (and drops it) when one is present already.
  bool Attach(std::unique_ptr<HidDevice> device);
  // Closes the interface; waits for a running exchange to end first.
  void Close();
  bool Present() const;

  // The protocol's fixed pauses between the commands of a sequence go here too.
  Pauser& pauser() { return pauser_; }

 private:
  mutable std::mutex mutex_;
  std::unique_ptr<HidDevice> device_;
  Pauser& pauser_;
};

}  // namespace velmora

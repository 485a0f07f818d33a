#pragma once
// The device arrival and removal seam. The GUI implements it with a libudev monitor; the
// simulated keyboard's plug and unplug implement it in core/sim (simulated_device_watcher.h).
// What to do on arrival and removal is in link_commands.h (HandleArrival, HandleRemoval).
#include <functional>

namespace velmora {

class DeviceWatcher {
 public:
  struct Handlers {
    std::function<void()> arrival;
    std::function<void()> removal;
  };

  virtual ~DeviceWatcher() = default;
  // Starts reporting arrivals and removals to `handlers` (replacing earlier ones). Returns false
  // when notifications cannot be had. Each implementation names the thread the handlers run on.
  virtual bool Start(Handlers handlers) = 0;
  // Stops reporting; no handler runs after this returns.
  virtual void Stop() = 0;
};

}  // namespace velmora

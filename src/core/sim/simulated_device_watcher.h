#pragma once
// The simulated keyboard's plug and unplug as device arrival and removal. The handlers run on
// the thread that calls SimulatedKeyboard::Plug or Unplug.
#include "core/device/device_watcher.h"
#include "core/sim/simulated_keyboard.h"

namespace velmora::sim {

class SimulatedDeviceWatcher final : public DeviceWatcher {
 public:
  explicit SimulatedDeviceWatcher(SimulatedKeyboard& keyboard) : keyboard_(keyboard) {}
  ~SimulatedDeviceWatcher() override { Stop(); }

  bool Start(Handlers handlers) override;
  void Stop() override;

 private:
  SimulatedKeyboard& keyboard_;
};

}  // namespace velmora::sim

/*
 * Turns the keyboard's plug observer into arrival and removal calls; the keyboard holds one
 * observer, so a second Start replaces the first.
 */
#include "core/sim/simulated_device_watcher.h"

namespace velmora::sim {

bool SimulatedDeviceWatcher::Start(Handlers handlers) {
  keyboard_.SetPlugObserver([handlers = std::move(handlers)](bool plugged) {
    // Either handler may be left empty.
    const auto& handler = plugged ? handlers.arrival : handlers.removal;
    if (handler) handler();
  });
  return true;
}

void SimulatedDeviceWatcher::Stop() { keyboard_.SetPlugObserver(nullptr); }

}  // namespace velmora::sim

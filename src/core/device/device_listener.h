#pragma once
// The DeviceListener's loop: reads 4-byte reports on the event interface, waiting at most
// `wait` each time, until `stop` is set. Kind 4 sets AckFlag; any other kind posts a key event
// with the report's byte 2. It never waits for the UI thread.
#include <atomic>
#include <chrono>

#include "core/device/ack_flag.h"
#include "core/device/hid_device.h"
#include "core/device/ui_sink.h"

namespace velmora {

void RunDeviceListener(HidDevice& input, const std::atomic<bool>& stop, AckFlag& ack, UiSink& sink,
                       std::chrono::milliseconds wait);

}  // namespace velmora

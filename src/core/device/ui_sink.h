#pragma once
// What the keyboard link's threads hand to the user-interface thread.
// - "configuration read": the start-up reader (ReadAllWorker) hands over what it read and waits
//   until the UI thread has handled it (installed it and run the WM_DEVICE_SYNCED steps).
// - key events (WM_DEVICE_KEYEVENT, wParam = event code): posted by the listener, never waited
//   for, because the UI thread may itself be waiting in WriteAll for an acknowledgement that only
//   the listener can deliver.
// Implementations: Qt queued invocations in the GUI, UiEventQueue (ui_event_queue.h) elsewhere.
#include <cstdint>

#include "core/model/device_image.h"

namespace velmora {

// The start-up read: the image as the keyboard reported it (over the bytes loaded from
// keymap.bin, which keep what the keyboard does not report) and the firmware version.
struct StartupReadResult {
  DeviceImage image;
  DeviceVersion version;
  // Every exchange of the read succeeded. An incomplete read is handed over all the same (the
  // UI must learn that the keyboard is not usable), but its image and version are not installed.
  bool complete = false;
};

class UiSink {
 public:
  virtual ~UiSink() = default;
  // Called on the reader's thread. Returns once the UI thread has handled `read` (which stays
  // valid until then), or once the UI is shutting down. Must not be called on the UI thread.
  virtual void ConfigurationRead(const StartupReadResult& read) = 0;
  // Called on the listener's thread. Queues the event for the UI thread and returns at once.
  virtual void PostKeyEvent(std::uint8_t code) = 0;
};

}  // namespace velmora

#pragma once
// The sequences that keep the keyboard and the DeviceImage in step: read everything, write what
// changed, restore factory settings. Each holds the link's sequence lock for its whole run.
#include "core/device/device_link.h"
#include "core/model/device_image.h"

namespace velmora {

// A read is whole or it is a failure: both reads below stop at the first exchange that fails
// (the keyboard went away, or did not answer a request) and then leave `image` and `version`
// exactly as they were, so that half a configuration is never taken for the keyboard's.

// Reads the whole configuration into `image` (device arrival, factory reset). Takes no synced
// copy. Returns false when the read failed.
bool ReadAll(DeviceLink& link, DeviceImage& image);

// The start-up reader's read (the ReadAllWorker without its hand-over): game mode on, the
// firmware version, then every region, yielding after each macro slot.
bool ReadAllForStartup(DeviceLink& link, DeviceImage& image, DeviceVersion& version);

enum class WriteResult {
  NothingChanged,  // the image equals the synced copy: nothing was sent
  Written,         // every changed region was sent and acknowledged; synced = image
  Failed,          // a command failed or was not acknowledged in time: the rest was abandoned;
                   // the synced copy holds only what the keyboard acknowledged, so the next
                   // apply sends the rest (and the command that went unacknowledged) again
};

// Sends the regions in which `image` differs from `synced`, each followed by the keyboard's
// acknowledgement, and then takes the synced copy. Each acknowledged region is copied into
// `synced` as it is confirmed (the first lighting command with brightness 0, as it was sent).
// Fails at once, sending nothing, when no listener runs (no acknowledgement could be seen).
WriteResult WriteAll(DeviceLink& link, DeviceImage& image, DeviceImage& synced);

enum class ResetAnswer {
  NotSent,         // no listener, or the request could not be sent: the keyboard is as it was
  Unacknowledged,  // sent, but not acknowledged in time: the keyboard may or may not have reset
                   // (a garbled request is ignored; a keyboard pulled out may have taken it)
  Taken,           // acknowledged; game mode was then turned on twice
};

// The keyboard side of a factory reset: reset, then game mode on twice, with their pauses.
// Whether the keyboard took the reset only its acknowledgement tells; without a listener nothing
// is sent.
ResetAnswer RestoreFactorySettings(DeviceLink& link);

}  // namespace velmora

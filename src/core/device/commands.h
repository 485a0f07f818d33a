#pragma once
// The sixteen commands of the configuration interface. Each is one exchange under the channel's
// lock with its fixed pauses. Reads store into the DeviceImage (or DeviceVersion); writes take
// their values from it (the macro-slot write from a 192-byte buffer).
//
// Each returns true when every HID call of the exchange succeeded. An exchange ends at its first
// failed call (its remaining calls and pauses are skipped); with the configuration interface
// absent nothing is sent at all. A write's real confirmation is the acknowledgement on the event
// interface (see WriteAll). A read clears its buffers before asking and stores nothing when the
// exchange failed, so a failed read leaves the image as it was.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/device/feature_channel.h"
#include "core/model/device_image.h"

namespace velmora {

enum class LightingPhase : std::uint8_t {
  One = 1,  // every lighting byte, brightness sent as 0
  Two = 2,  // every lighting byte with the real brightness
};

// Whose game-mode value SetGameMode sends: the image's (followed by the Windows-key fix-up of
// the mask) or the constant 1 that starts every full read and is part of the factory reset.
enum class GameModeSource { Image, ConstantOn };

bool GetFirmwareVersion(FeatureChannel& channel, DeviceVersion& version);  // Set 10 Get 10
bool GetReportRate(FeatureChannel& channel, DeviceImage& image);           // Set 10 Get 10
bool SetReportRate(FeatureChannel& channel, const DeviceImage& image);     // Set 10
bool GetResponseTime(FeatureChannel& channel, DeviceImage& image);         // Set 10 Get 10
bool SetResponseTime(FeatureChannel& channel, const DeviceImage& image);   // Set 10
bool GetLighting(FeatureChannel& channel, DeviceImage& image);             // Set 10 Get
bool SetLighting(FeatureChannel& channel, const DeviceImage& image, LightingPhase phase);  // Set 10
bool GetGameMode(FeatureChannel& channel, DeviceImage& image);             // Set 5 Get
// Set 20; with GameModeSource::Image the Windows-key fix-up is applied to `image` afterwards.
bool SetGameMode(FeatureChannel& channel, DeviceImage& image, GameModeSource source);
bool GetKeyTable(FeatureChannel& channel, DeviceImage& image);             // Set Get Rx8
bool SetKeyTable(FeatureChannel& channel, const DeviceImage& image);       // Set 50 Wx8 60
bool GetKeyEnableMask(FeatureChannel& channel, DeviceImage& image);        // Set Get R, derives WinLock
bool SetKeyEnableMask(FeatureChannel& channel, const DeviceImage& image);  // Set 10 W
bool GetMacroSlot(FeatureChannel& channel, DeviceImage& image, std::size_t slot);  // Set Get Rx3
// Set 1 W 0 W 0 W
bool SetMacroSlot(FeatureChannel& channel, std::size_t slot,
                  std::span<const std::uint8_t, image_layout::kMacroSlotSize> source);
bool FactoryReset(FeatureChannel& channel);  // Set 300

}  // namespace velmora

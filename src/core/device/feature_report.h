#pragma once
// The 9-byte configuration request: report id 0, command code, six parameter bytes and a checksum
// (0xFF minus the sum of bytes 1..7, modulo 256). Bulk data follows in 65-byte reports.
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/device/hid_device.h"

namespace velmora {

namespace feature_layout {
inline constexpr std::size_t kReportId = 0;
inline constexpr std::size_t kCommand = 1;
inline constexpr std::size_t kParams = 2;  // bytes 2..7
inline constexpr std::size_t kParamCount = 6;
inline constexpr std::size_t kChecksum = 8;
static_assert(kParams + kParamCount == kChecksum);
static_assert(kChecksum + 1 == kFeatureReportSize);
}  // namespace feature_layout

// The sixteen command codes. A read is its write code plus 0x80 (but for the version read and
// the factory reset, which have no pair).
namespace command {
inline constexpr std::uint8_t kGetFirmwareVersion = 0x80;
inline constexpr std::uint8_t kGetReportRate = 0x81;
inline constexpr std::uint8_t kSetReportRate = 0x01;
inline constexpr std::uint8_t kGetResponseTime = 0x84;
inline constexpr std::uint8_t kSetResponseTime = 0x04;
inline constexpr std::uint8_t kGetLighting = 0x88;
inline constexpr std::uint8_t kSetLighting = 0x08;
inline constexpr std::uint8_t kGetGameMode = 0x89;
inline constexpr std::uint8_t kSetGameMode = 0x09;
inline constexpr std::uint8_t kGetKeyTable = 0x8D;
inline constexpr std::uint8_t kSetKeyTable = 0x0D;
inline constexpr std::uint8_t kGetKeyEnableMask = 0x8E;
inline constexpr std::uint8_t kSetKeyEnableMask = 0x0E;
inline constexpr std::uint8_t kGetMacroSlot = 0x91;
inline constexpr std::uint8_t kSetMacroSlot = 0x11;
inline constexpr std::uint8_t kFactoryReset = 0x13;
}  // namespace command

// Bulk geometry of the regions that travel in 65-byte reports.
inline constexpr std::size_t kKeyTableBlocks = 8;      // 8 x 64 = 512 bytes
inline constexpr std::size_t kMacroSlotBlocks = 3;     // 3 x 64 = 192 bytes
inline constexpr std::uint8_t kKeyEnableMaskLength = 0x15;  // 21 bytes in one report
inline constexpr std::uint8_t kFactoryResetParam = 0xFF;

// Event reports on the event interface: byte 1 is the kind, byte 2 a key event's code.
namespace event_layout {
inline constexpr std::size_t kReportId = 0;
inline constexpr std::size_t kKind = 1;
inline constexpr std::size_t kCode = 2;
inline constexpr std::uint8_t kReportIdPreset = 4;
inline constexpr std::uint8_t kKindAck = 4;  // any other kind is a key event
}  // namespace event_layout

// The command's name ("GetKeyTable"), or nothing for a code that is none of the sixteen.
const char* CommandName(std::uint8_t code);

std::uint8_t FeatureChecksum(const FeatureReport& report);
// A request with the given command and parameters (bytes 2..7) and its checksum.
FeatureReport MakeRequest(std::uint8_t code, const std::array<std::uint8_t, feature_layout::kParamCount>& params = {});
bool HasValidChecksum(const FeatureReport& report);

}  // namespace velmora

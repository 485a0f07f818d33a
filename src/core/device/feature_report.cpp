/*
 * Builds and checks the 9-byte requests. MakeRequest and HasValidChecksum share FeatureChecksum,
 * so both cover the same bytes 1 to 7; the report id in byte 0 stays outside the sum.
 */
#include "core/device/feature_report.h"

#include <algorithm>

namespace velmora {

const char* CommandName(std::uint8_t code) {
  switch (code) {
    case command::kGetFirmwareVersion: return "GetFirmwareVersion";
    case command::kGetReportRate: return "GetReportRate";
    case command::kSetReportRate: return "SetReportRate";
    case command::kGetResponseTime: return "GetResponseTime";
    case command::kSetResponseTime: return "SetResponseTime";
    case command::kGetLighting: return "GetLighting";
    case command::kSetLighting: return "SetLighting";
    case command::kGetGameMode: return "GetGameMode";
    case command::kSetGameMode: return "SetGameMode";
    case command::kGetKeyTable: return "GetKeyTable";
    case command::kSetKeyTable: return "SetKeyTable";
    case command::kGetKeyEnableMask: return "GetKeyEnableMask";
    case command::kSetKeyEnableMask: return "SetKeyEnableMask";
    case command::kGetMacroSlot: return "GetMacroSlot";
    case command::kSetMacroSlot: return "SetMacroSlot";
    case command::kFactoryReset: return "FactoryReset";
    // Null, not an empty string: test it before printing.
    default: return nullptr;
  }
}

std::uint8_t FeatureChecksum(const FeatureReport& report) {
  unsigned sum = 0;
  for (std::size_t i = feature_layout::kCommand; i < feature_layout::kChecksum; ++i) sum += report[i];
  // The cast keeps the low byte, so sums above 0xFF wrap. Code 0x80 without parameters gives 0xFF
  // - 0x80 = 0x7F; code 0x13 with one parameter 0xFF sums to 0x112 and gives 0xED.
  return static_cast<std::uint8_t>(0xFF - sum);
}

FeatureReport MakeRequest(std::uint8_t code, const std::array<std::uint8_t, feature_layout::kParamCount>& params) {
  FeatureReport report{};
  report[feature_layout::kReportId] = 0;
  report[feature_layout::kCommand] = code;
  std::ranges::copy(params, report.begin() + feature_layout::kParams);
  // Must come last, since it sums the code and parameters stored above.
  report[feature_layout::kChecksum] = FeatureChecksum(report);
  return report;
}

bool HasValidChecksum(const FeatureReport& report) {
  return report[feature_layout::kChecksum] == FeatureChecksum(report);
}

}  // namespace velmora

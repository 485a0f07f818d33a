#include "core/device/feature_report.h"

#include <algorithm>

namespace velmora {

std::uint8_t FeatureChecksum(const FeatureReport& report) {
  unsigned sum = 0;
  for (std::size_t i = feature_layout::kCommand; i < feature_layout::kChecksum; ++i) sum += report[i];
  return static_cast<std::uint8_t>(0xFF - sum);
}

FeatureReport MakeRequest(std::uint8_t code, const std::array<std::uint8_t, feature_layout::kParamCount>& params) {
  FeatureReport report{};
  report[feature_layout::kReportId] = 0;
  report[feature_layout::kCommand] = code;
  std::ranges::copy(params, report.begin() + feature_layout::kParams);
  report[feature_layout::kChecksum] = FeatureChecksum(report);
  return report;
}

bool HasValidChecksum(const FeatureReport& report) {
  return report[feature_layout::kChecksum] == FeatureChecksum(report);
}

}  // namespace velmora

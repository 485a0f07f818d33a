#pragma once
// The top-level collections of a HID report descriptor and the input report ids of each, so that
// on hidraw (which opens a whole USB interface) the reports of one collection can be told apart.
#include <cstdint>
#include <span>
#include <vector>

namespace velmora {

struct TopLevelCollection {
  std::uint16_t usagePage = 0;
  std::uint16_t usage = 0;
  std::vector<std::uint8_t> inputReportIds;  // empty when its reports carry no id
};

// The application collections at the outermost level, in descriptor order. A malformed
// descriptor yields what was parsed before the fault.
std::vector<TopLevelCollection> ParseTopLevelCollections(std::span<const std::uint8_t> descriptor);

}  // namespace velmora

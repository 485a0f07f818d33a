/*
 * Walks a report descriptor item by item, keeping the state that items build up: global values,
 * the first usage since the last main item, and the nesting depth. A collection opened at depth 0
 * adds an entry, and later inputs add their report id to the newest entry. For example, 05 01 09
 * 06 A1 01 adds an entry with usage page 1 and usage 6.
 */
#include "core/device/hid_report_descriptor.h"

#include <algorithm>

namespace velmora {

namespace {

// Short item prefix: bits 0-1 size code, bits 2-3 type, bits 4-7 tag.
constexpr std::uint8_t kLongItem = 0xFE;
constexpr unsigned kTypeMain = 0, kTypeGlobal = 1, kTypeLocal = 2;
constexpr unsigned kMainInput = 0x8, kMainCollection = 0xA, kMainEndCollection = 0xC;
constexpr unsigned kGlobalUsagePage = 0x0, kGlobalReportId = 0x8, kGlobalPush = 0xA, kGlobalPop = 0xB;
constexpr unsigned kLocalUsage = 0x0;

struct Globals {
  std::uint16_t usagePage = 0;
  std::uint8_t reportId = 0;
};

}  // namespace

std::vector<TopLevelCollection> ParseTopLevelCollections(std::span<const std::uint8_t> descriptor) {
  std::vector<TopLevelCollection> collections;
  std::vector<Globals> stack;
  Globals globals;
  std::uint32_t firstUsage = 0;
  bool haveUsage = false;
  int depth = 0;

  std::size_t i = 0;
  while (i < descriptor.size()) {
    const std::uint8_t prefix = descriptor[i];
    if (prefix == kLongItem) {
      if (i + 1 >= descriptor.size()) break;
      // A long item is the prefix, a length byte, a tag byte and then its data, hence 3 plus the
      // length.
      i += 3 + descriptor[i + 1];
      continue;
    }
    static constexpr std::size_t kSizes[] = {0, 1, 2, 4};
    const std::size_t size = kSizes[prefix & 0x3];
    // A cut-off item ends the walk before its data is read; collections found so far are still
    // returned.
    if (i + 1 + size > descriptor.size()) break;
    std::uint32_t value = 0;
    for (std::size_t b = 0; b < size; ++b) value |= std::uint32_t{descriptor[i + 1 + b]} << (8 * b);
    const unsigned type = (prefix >> 2) & 0x3;
    const unsigned tag = prefix >> 4;
    i += 1 + size;

    if (type == kTypeGlobal) {
      if (tag == kGlobalUsagePage) globals.usagePage = static_cast<std::uint16_t>(value);
      if (tag == kGlobalReportId) globals.reportId = static_cast<std::uint8_t>(value);
      if (tag == kGlobalPush) stack.push_back(globals);
      if (tag == kGlobalPop && !stack.empty()) {
        globals = stack.back();
        stack.pop_back();
      }
    } else if (type == kTypeLocal) {
      if (tag == kLocalUsage && !haveUsage) {
        // A 4-byte usage carries its own page in the upper half. A shorter one takes the current
        // page: page 1, usage 6 becomes 0x00010006.
        firstUsage = size == 4 ? value : (std::uint32_t{globals.usagePage} << 16) | value;
        haveUsage = true;
      }
    } else if (type == kTypeMain) {
      if (tag == kMainCollection) {
        if (depth == 0) {
          TopLevelCollection c;
          c.usagePage = haveUsage ? static_cast<std::uint16_t>(firstUsage >> 16) : globals.usagePage;
          c.usage = static_cast<std::uint16_t>(firstUsage & 0xFFFF);
          collections.push_back(c);
        }
        ++depth;
      } else if (tag == kMainEndCollection) {
        // A surplus end must not make the depth negative, or the next outermost collection would
        // be missed.
        if (depth > 0) --depth;
      } else if (tag == kMainInput && depth > 0 && !collections.empty() && globals.reportId != 0) {
        // Inputs of nested collections land here too, since only depth 0 adds an entry.
        auto& ids = collections.back().inputReportIds;
        if (std::ranges::find(ids, globals.reportId) == ids.end()) ids.push_back(globals.reportId);
      }
      haveUsage = false;  // local items end with each main item
      firstUsage = 0;
    }
  }
  return collections;
}

}  // namespace velmora

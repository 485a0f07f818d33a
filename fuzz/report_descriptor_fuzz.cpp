// Report descriptors: the input is the descriptor of a hidraw node of the keyboard. It is parsed
// into its top-level collections, the event collection's report ids are taken from it, and
// discovery looks for the event interface in an enumeration that carries it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/device/discovery.h"
#include "core/device/event_collection.h"
#include "core/device/hid_report_descriptor.h"
#include "fuzz_support.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> descriptor(data, size);
  const auto collections = ParseTopLevelCollections(descriptor);
  // Every top-level collection starts with a main item of at least one byte.
  VELMORA_FUZZ_EXPECT(collections.size() <= size);
  for (const TopLevelCollection& c : collections) {
    std::vector<std::uint8_t> ids = c.inputReportIds;
    std::ranges::sort(ids);
    VELMORA_FUZZ_EXPECT(std::ranges::adjacent_find(ids) == ids.end());
    VELMORA_FUZZ_EXPECT(std::ranges::find(ids, 0) == ids.end());
  }
  const auto eventIds = EventReportIds(descriptor);
  VELMORA_FUZZ_EXPECT(collections.size() > 3 ? eventIds == collections[3].inputReportIds : eventIds.empty());

  HidInterfaceInfo node{"/dev/hidraw1", kKeyboardVendorId, kKeyboardProductId, 1, 0x0001, 0x0080,
                        {descriptor.begin(), descriptor.end()}};
  const std::vector<HidInterfaceInfo> enumeration(4, node);
  const auto found = FindDeviceInterface(enumeration, KeyboardInterface::Event);
  VELMORA_FUZZ_EXPECT(found.has_value() == (size == 0 || collections.size() >= 4));
  return 0;
}

// The hidapi transport with no keyboard present, and the report-descriptor reading it relies on.
#include <gtest/gtest.h>

#include "core/device/discovery.h"
#include "core/device/hid_report_descriptor.h"
#include "core/device/hidapi_backend.h"

namespace velmora {
namespace {

TEST(HidapiBackend, EnumeratesCleanlyAndFindsNoKeyboardWhereThereIsNone) {
  HidapiBackend backend;
  const auto interfaces = backend.Enumerate();
  for (const auto& info : interfaces) {
    EXPECT_FALSE(info.vendorId == kKeyboardVendorId && info.productId == kKeyboardProductId) << info.path;
  }
  EXPECT_FALSE(FindDeviceInterface(interfaces, KeyboardInterface::Configuration));
  EXPECT_FALSE(FindDeviceInterface(interfaces, KeyboardInterface::Event));
  EXPECT_EQ(backend.Open("/dev/hidraw-does-not-exist"), nullptr);
  EXPECT_EQ(backend.Open(""), nullptr);
}

// A keyboard-like interface: system control (id 1), consumer (id 2), a keyboard without ids in a
// nested collection of an application collection with id 3, and a vendor collection with id 4.
const std::vector<std::uint8_t> kFourCollections = {
    0x05, 0x01, 0x09, 0x80, 0xA1, 0x01,  // Usage Page (Generic Desktop), Usage (System Control), Collection
    0x85, 0x01, 0x75, 0x08, 0x95, 0x01, 0x81, 0x00,  //   Report ID 1, Input
    0xC0,                                            // End Collection
    0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01,              // Consumer Control
    0x85, 0x02, 0x81, 0x00, 0x85, 0x05, 0x81, 0x00,  //   Report IDs 2 and 5
    0xC0,                                            //
    0x05, 0x01, 0x09, 0x06, 0xA1, 0x01,              // Keyboard
    0x85, 0x03, 0x09, 0x01, 0xA1, 0x00, 0x81, 0x02, 0xC0,  //   a nested physical collection
    0xB1, 0x02,                                      //   a feature item adds no input id
    0xC0,                                            //
    0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01,        // Usage Page (Vendor 0xFF00), Usage 1
    0xA4, 0x85, 0x09, 0xB4,                          //   Push, Report ID 9, Pop
    0x85, 0x04, 0x95, 0x03, 0x81, 0x02,              //   Report ID 4, Input
    0xC0,
};

TEST(ReportDescriptor, ListsTopLevelCollectionsWithTheirInputReportIds) {
  const auto collections = ParseTopLevelCollections(kFourCollections);
  ASSERT_EQ(collections.size(), 4u);
  EXPECT_EQ(collections[0].usagePage, 0x0001);
  EXPECT_EQ(collections[0].usage, 0x0080);
  EXPECT_EQ(collections[0].inputReportIds, (std::vector<std::uint8_t>{1}));
  EXPECT_EQ(collections[1].inputReportIds, (std::vector<std::uint8_t>{2, 5}));
  EXPECT_EQ(collections[2].inputReportIds, (std::vector<std::uint8_t>{3}));
  EXPECT_EQ(collections[3].usagePage, 0xFF00);
  EXPECT_EQ(collections[3].usage, 0x0001);
  EXPECT_EQ(collections[3].inputReportIds, (std::vector<std::uint8_t>{4}));
}

TEST(ReportDescriptor, ATruncatedDescriptorYieldsWhatCameBeforeTheCut) {
  for (std::size_t cut = 0; cut < kFourCollections.size(); ++cut) {
    const auto collections = ParseTopLevelCollections(std::span(kFourCollections).first(cut));
    EXPECT_LE(collections.size(), 4u);
  }
  const std::vector<std::uint8_t> longItemThenCut = {0xFE, 0x10, 0x00, 0x01};
  EXPECT_TRUE(ParseTopLevelCollections(longItemThenCut).empty());
}

}  // namespace
}  // namespace velmora

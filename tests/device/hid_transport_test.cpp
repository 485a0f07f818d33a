// The system's HID transport (hidapi on Linux) with no keyboard present, and the report-descriptor
// reading it relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>

#include "core/device/discovery.h"
#include "core/device/event_collection.h"
#include "core/device/hid_report_descriptor.h"
#include "core/device/system_hid_backend.h"

namespace velmora {
namespace {

TEST(HidapiBackend, EnumeratesCleanlyAndFindsNoKeyboardWhereThereIsNone) {
  SystemHidBackend backend;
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

TEST(EventCollection, FindsTheDescriptorOfAHidrawNodeInSysfs) {
  EXPECT_EQ(SysfsReportDescriptorPath("/dev/hidraw3"),
            std::filesystem::path("/sys/class/hidraw/hidraw3/device/report_descriptor"));
  for (const char* other : {"/dev/hidraw", "/dev/hidraw3x", "/tmp/hidraw3", "sim:velmora/1", "", "/dev/../hidraw1"}) {
    EXPECT_FALSE(SysfsReportDescriptorPath(other)) << other;
  }
}

TEST(EventCollection, TheFourthCollectionsIdsSelectTheEventReports) {
  EXPECT_EQ(EventReportIds(kFourCollections), (std::vector<std::uint8_t>{4}));
  // Without its fourth collection (cut before the vendor collection) every report is taken.
  const auto vendor = std::ranges::search(kFourCollections, std::vector<std::uint8_t>{0x06, 0x00, 0xFF});
  EXPECT_TRUE(EventReportIds(std::span(kFourCollections.begin(), vendor.begin())).empty());
}

// Plays raw reads as hid_read_timeout would return them.
struct RawScript {
  std::deque<std::vector<std::uint8_t>> reports;  // an empty entry is a time-out
  bool failAtEnd = false;
  int calls = 0;
  int operator()(std::span<std::uint8_t> buffer, int) {
    ++calls;
    if (reports.empty()) return failAtEnd ? -1 : 0;
    const auto r = reports.front();
    reports.pop_front();
    std::ranges::copy(r, buffer.begin());
    return static_cast<int>(r.size());
  }
};

TEST(EventCollection, SkipsTheReportsOfTheOtherCollections) {
  using S = EventRead::Status;
  struct Case {
    const char* name;
    std::vector<std::uint8_t> ids;
    RawScript script;
    S status;
    EventReport report;
    std::size_t length;
  };
  const std::vector<Case> cases = {
      {"consumer and system reports are skipped",
       {4},
       {{{2, 0xE9, 0x00}, {1, 0x81}, {4, 4, 0, 0, 9, 9, 9, 9}}},
       S::Report,
       {4, 4, 0, 0},
       4},
      {"a short event report", {4}, {{{3, 1, 2, 3, 4, 5}, {4, 0}}}, S::Report, {4, 0, 0xEE, 0xEE}, 2},
      {"only other reports, then nothing", {4}, {{{2, 0xE9, 0x00}}}, S::TimedOut, {0xEE, 0xEE, 0xEE, 0xEE}, 0},
      {"a failed read", {4}, {{{2, 0xE9}}, true}, S::Failed, {0xEE, 0xEE, 0xEE, 0xEE}, 0},
      {"no ids known: the first report is taken", {}, {{{2, 0xE9, 0x00}}}, S::Report, {2, 0xE9, 0x00, 0xEE}, 3},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.name);
    EventReport report = {0xEE, 0xEE, 0xEE, 0xEE};
    const auto read = ReadCollectionEvent(std::ref(c.script), c.ids, report, std::chrono::milliseconds(50));
    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(report, c.report);
    EXPECT_EQ(read.length, c.length);
  }
}

}  // namespace
}  // namespace velmora

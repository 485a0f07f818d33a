// Finding the keyboard's two interfaces in an enumeration.
#include <gtest/gtest.h>

#include "core/device/discovery.h"
#include "core/sim/simulated_keyboard.h"

namespace velmora {
namespace {

using Enumeration = std::vector<HidInterfaceInfo>;

// A report descriptor: one top-level application collection per element, holding that many
// nested collections.
std::vector<std::uint8_t> Descriptor(std::initializer_list<int> nestedPerTopLevel) {
  std::vector<std::uint8_t> d;
  for (const int nested : nestedPerTopLevel) {
    // The closing byte is pushed only after the inner loop, so the nested collections lie inside
    // the top-level one. Descriptor({2, 0}) thus has two top-level collections but four in all,
    // which lets a test make the two counts differ.
    d.insert(d.end(), {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01});
    for (int n = 0; n < nested; ++n) d.insert(d.end(), {0x09, 0x02, 0xA1, 0x02, 0x75, 0x08, 0x95, 0x01, 0x81, 0x02, 0xC0});
    d.push_back(0xC0);
  }
  return d;
}

// One hidraw node as hidapi lists it on Linux: `entries` entries with the node's path, and the
// node's report descriptor (by default `entries` top-level collections without nesting).
Enumeration Hidraw(const std::string& path, int interfaceNumber, int entries,
                   std::uint16_t vid = kKeyboardVendorId, std::uint16_t pid = kKeyboardProductId,
                   std::optional<std::vector<std::uint8_t>> descriptor = std::nullopt) {
  // Only an omitted descriptor is filled in. A caller that passes an empty vector keeps it empty,
  // which is how the case without a descriptor gets its nodes.
  if (!descriptor) {
    descriptor.emplace();
    // One complete, closed collection is appended per entry, so entries = 4 gives four top-level
    // collections in 32 bytes and the two counts agree by default.
    for (int c = 0; c < entries; ++c) descriptor->insert(descriptor->end(), {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0xC0});
  }
  Enumeration e;
  for (int c = 0; c < entries; ++c) {
    // The entries of a node share its path, interface number and whole descriptor; only the fifth
    // value tells them apart, running from 0xFF00 to 0xFF03 for four entries. The cast is needed
    // because braces reject narrowing from int.
    e.push_back({path, vid, pid, interfaceNumber, static_cast<std::uint16_t>(0xFF00 + c), 1, *descriptor});
  }
  return e;
}

// One Windows device interface path (one per collection there).
HidInterfaceInfo Windows(const std::string& tail, std::uint16_t vid = kKeyboardVendorId) {
  // The vendor in the path text is fixed, and `vid` changes only the separate field. With 0x1234
  // the path still looks like the keyboard's, so that case turns on the field alone. The interface
  // number is -1 and the descriptor is empty, which leaves `tail` as the only difference between
  // the paths of one keyboard.
  return {R"(\\?\hid#vid_04d9&pid_a123&)" + tail + "#7&2a1b&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}", vid,
          kKeyboardProductId, -1, 0, 0, {}};
}

// Keeps the order of the parts and of the entries within them; the cases about the first match
// depend on that.
Enumeration Concat(std::initializer_list<Enumeration> parts) {
  Enumeration all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// A whole keyboard on hidraw: boot keyboard, the event interface, the configuration interface.
Enumeration LinuxKeyboard(int firstNode, int eventCollections = 4) {
  // Node numbers are not interface numbers: LinuxKeyboard(3) gives hidraw3, hidraw4 and hidraw5
  // with interface numbers 0, 1 and 3, so the configuration interface is the third node.
  auto node = [&](int n) { return "/dev/hidraw" + std::to_string(firstNode + n); };
  return Concat({Hidraw(node(0), 0, 1), Hidraw(node(1), 1, eventCollections), Hidraw(node(2), 3, 1)});
}

struct Case {
  const char* name;
  Enumeration interfaces;
  // The expected path, or nullopt where the search must find nothing. The two kinds are
  // independent: a keyboard with only three event collections still has its configuration
  // interface found.
  std::optional<std::string> configuration;
  std::optional<std::string> event;
};

TEST(Discovery, ChoosesTheFirstMatchingInterfaceOfEachKind) {
  // With two keyboards, LinuxKeyboard(3) is listed first, so hidraw5 and hidraw4 are expected
  // although lower-numbered nodes follow.
  const std::vector<Case> cases = {
      {"nothing present", {}, std::nullopt, std::nullopt},
      {"one keyboard on hidraw", LinuxKeyboard(0), "/dev/hidraw2", "/dev/hidraw1"},
      {"two keyboards: the first in enumeration order wins", Concat({LinuxKeyboard(3), LinuxKeyboard(0)}),
       "/dev/hidraw5", "/dev/hidraw4"},
      {"an event interface without a fourth collection", LinuxKeyboard(0, 3), "/dev/hidraw2", std::nullopt},
      // hidapi lists nested collections too: four entries of an interface with two top-level
      // collections do not make it the event interface.
      {"entries of nested collections are no fourth top-level collection",
       Concat({Hidraw("/dev/hidraw0", 0, 4, kKeyboardVendorId, kKeyboardProductId, Descriptor({2, 0})),
               Hidraw("/dev/hidraw1", 1, 5, kKeyboardVendorId, kKeyboardProductId, Descriptor({0, 1, 0, 0})),
               Hidraw("/dev/hidraw2", 3, 1)}),
       "/dev/hidraw2", "/dev/hidraw1"},
      {"without a descriptor the entries stand in for the collections",
       Concat({Hidraw("/dev/hidraw0", 0, 1, kKeyboardVendorId, kKeyboardProductId, std::vector<std::uint8_t>{}),
               Hidraw("/dev/hidraw1", 1, 4, kKeyboardVendorId, kKeyboardProductId, std::vector<std::uint8_t>{}),
               Hidraw("/dev/hidraw2", 3, 1)}),
       "/dev/hidraw2", "/dev/hidraw1"},
      {"other devices with the same layout do not count",
       Concat({Hidraw("/dev/hidraw7", 3, 1, 0x046D, 0xC31C), Hidraw("/dev/hidraw8", 1, 4, 0x04D9, 0xA124),
               LinuxKeyboard(0)}),
       "/dev/hidraw2", "/dev/hidraw1"},
      {"windows paths by substring",
       {Windows("mi_00"), Windows("mi_01&col01"), Windows("mi_01&col04"), Windows("mi_03")},
       Windows("mi_03").path, Windows("mi_01&col04").path},
      {"windows paths: the substring is case-sensitive", {Windows("MI_03"), Windows("mi_01&COL04")}, std::nullopt,
       std::nullopt},
      {"windows paths of another vendor", {Windows("mi_03", 0x1234), Windows("mi_01&col04", 0x1234)}, std::nullopt,
       std::nullopt},
      {"windows: two keyboards, the first match wins",
       {Windows("mi_01&col04"), Windows("mi_03"), Windows("mi_03&x"), Windows("mi_01&col04&x")},
       Windows("mi_03").path, Windows("mi_01&col04").path},
  };
  for (const auto& c : cases) {
    // Adds the case's name to a failure message, since the expectations below are the same lines
    // for each case.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindDeviceInterface(c.interfaces, KeyboardInterface::Configuration), c.configuration);
    EXPECT_EQ(FindDeviceInterface(c.interfaces, KeyboardInterface::Event), c.event);
  }
}

TEST(Discovery, FindsTheSimulatedKeyboardOnlyWhilePluggedIn) {
  sim::SimulatedKeyboard keyboard;
  // This list is a copy taken while the keyboard is plugged in; the state after unplugging needs
  // the fresh Enumerate() call below.
  const auto present = keyboard.Enumerate();
  EXPECT_EQ(FindDeviceInterface(present, KeyboardInterface::Configuration),
            sim::SimulatedKeyboard::kConfigurationPath);
  EXPECT_EQ(FindDeviceInterface(present, KeyboardInterface::Event), sim::SimulatedKeyboard::kEventPath);
  keyboard.Unplug();
  EXPECT_TRUE(keyboard.Enumerate().empty());
}

}  // namespace
}  // namespace velmora

// Finding the keyboard's two interfaces in an enumeration.
#include <gtest/gtest.h>

#include "core/device/discovery.h"
#include "core/sim/simulated_keyboard.h"

namespace velmora {
namespace {

using Enumeration = std::vector<HidInterfaceInfo>;

// One hidraw node with `collections` top-level collections, as hidapi lists it on Linux.
Enumeration Hidraw(const std::string& path, int interfaceNumber, int collections,
                   std::uint16_t vid = kKeyboardVendorId, std::uint16_t pid = kKeyboardProductId) {
  Enumeration e;
  for (int c = 0; c < collections; ++c) {
    e.push_back({path, vid, pid, interfaceNumber, static_cast<std::uint16_t>(0xFF00 + c), 1});
  }
  return e;
}

// One Windows device interface path (one per collection there).
HidInterfaceInfo Windows(const std::string& tail, std::uint16_t vid = kKeyboardVendorId) {
  return {R"(\\?\hid#vid_04d9&pid_a123&)" + tail + "#7&2a1b&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}", vid,
          kKeyboardProductId, -1, 0, 0};
}

Enumeration Concat(std::initializer_list<Enumeration> parts) {
  Enumeration all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// A whole keyboard on hidraw: boot keyboard, the event interface, the configuration interface.
Enumeration LinuxKeyboard(int firstNode, int eventCollections = 4) {
  auto node = [&](int n) { return "/dev/hidraw" + std::to_string(firstNode + n); };
  return Concat({Hidraw(node(0), 0, 1), Hidraw(node(1), 1, eventCollections), Hidraw(node(2), 3, 1)});
}

struct Case {
  const char* name;
  Enumeration interfaces;
  std::optional<std::string> configuration;
  std::optional<std::string> event;
};

TEST(Discovery, ChoosesTheFirstMatchingInterfaceOfEachKind) {
  const std::vector<Case> cases = {
      {"nothing present", {}, std::nullopt, std::nullopt},
      {"one keyboard on hidraw", LinuxKeyboard(0), "/dev/hidraw2", "/dev/hidraw1"},
      {"two keyboards: the first in enumeration order wins", Concat({LinuxKeyboard(3), LinuxKeyboard(0)}),
       "/dev/hidraw5", "/dev/hidraw4"},
      {"an event interface without a fourth collection", LinuxKeyboard(0, 3), "/dev/hidraw2", std::nullopt},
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
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindDeviceInterface(c.interfaces, KeyboardInterface::Configuration), c.configuration);
    EXPECT_EQ(FindDeviceInterface(c.interfaces, KeyboardInterface::Event), c.event);
  }
}

TEST(Discovery, FindsTheSimulatedKeyboardOnlyWhilePluggedIn) {
  sim::SimulatedKeyboard keyboard;
  const auto present = keyboard.Enumerate();
  EXPECT_EQ(FindDeviceInterface(present, KeyboardInterface::Configuration),
            sim::SimulatedKeyboard::kConfigurationPath);
  EXPECT_EQ(FindDeviceInterface(present, KeyboardInterface::Event), sim::SimulatedKeyboard::kEventPath);
  keyboard.Unplug();
  EXPECT_TRUE(keyboard.Enumerate().empty());
}

}  // namespace
}  // namespace velmora

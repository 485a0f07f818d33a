#include "screens/key_capture/held_key_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::screens {
namespace {

struct Event {
  std::uint8_t vk;
  bool release;
  bool autoRepeat;
};

std::string Reported(HeldKeyFilter& filter, const std::vector<Event>& events) {
  std::string out;
  for (const Event& e : events) {
    if (const auto key = filter.Take(e.vk, e.release, e.autoRepeat))
      out += (key->release ? "-" : "+") + std::to_string(key->virtualKey) + " ";
  }
  return out;
}

// A held key is one press however the desktop repeats it (marked repeats on X11, plain presses
// without releases from a Windows hook); releases come only when the owner asked for them.
TEST(HeldKeyFilter, AHeldKeyIsOnePressInEitherMode) {
  const std::vector<Event> heldA = {{65, false, false}, {65, true, true},   {65, false, true},
                                    {65, false, false}, {65, false, false}, {65, true, false}};
  struct Case {
    KeyHookMode mode;
    const char* expected;
  };
  for (const Case& c : {Case{KeyHookMode::PressesOnly, "+65 "}, Case{KeyHookMode::PressesAndReleases, "+65 -65 "}}) {
    HeldKeyFilter filter;
    filter.Start(c.mode);
    EXPECT_EQ(Reported(filter, heldA), c.expected) << static_cast<int>(c.mode);
  }
}

TEST(HeldKeyFilter, ANewOwnerStartsWithNoKeyHeldAndTheSameOwnerKeepsThem) {
  HeldKeyFilter filter;
  filter.Start(KeyHookMode::PressesAndReleases);
  EXPECT_EQ(Reported(filter, {{16, false, false}}), "+16 ");
  filter.SetMode(KeyHookMode::PressesOnly);  // the same owner asks again: Shift is still held
  EXPECT_EQ(Reported(filter, {{16, false, false}, {16, true, false}}), "");
  filter.Start(KeyHookMode::PressesOnly);
  EXPECT_EQ(Reported(filter, {{17, false, false}}), "+17 ");
  filter.Start(KeyHookMode::PressesOnly);  // taken over while Ctrl was held
  EXPECT_EQ(Reported(filter, {{17, false, false}}), "+17 ");
}

}  // namespace
}  // namespace velmora::screens

// Filling the keyboard's macro slots from the library.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/macro/macro_slots.h"
#include "macro_test_support.h"

namespace velmora {
namespace {

using test::Dn;
using test::Macro;
using test::Up;

// Copies the whole slot out of the image, so the comparisons below cover the zero padding behind
// the steps as well as the steps.
std::vector<std::uint8_t> SlotBytes(const DeviceImage& image, std::size_t k) {
  const auto slot = image.MacroSlot(k);
  return {slot.begin(), slot.end()};
}

// Fills all 32 slots with 0x5A, so a slot that was rewritten, even with zeros, can be told from
// one that was left alone.
DeviceImage ImageWithOldSlots() {
  DeviceImage image;
  std::fill(image.bytes.begin() + image_layout::kMacroSlots,
            image.bytes.begin() + image_layout::kMacroSlots + 32 * image_layout::kMacroSlotSize, 0x5A);
  return image;
}

TEST(MacroSlots, LoopCountBigEndianThenTheDeviceStepsWhole) {
  MacroLibrary library;
  library.Record(0).SetName(u"a");
  library.Record(0).SetLoopCount(1);
  library.Record(0).StoreSteps(Macro({Dn('A'), Up('A')}));
  library.Record(1).SetName(u"b");
  library.Record(1).SetLoopCount(300);
  // The loop count 300 is 0x012C, stored as 01 2C. The 2000 ms release is too long for an inline
  // delay, so it becomes FF 05 followed by 07 D0.
  library.Record(1).StoreSteps(Macro({Dn('B'), Up('B', 2000)}));
  library.Record(2).SetName(u"c");  // no steps

  DeviceImage image = ImageWithOldSlots();
  EXPECT_EQ(RebuildMacroSlots(library, image), 3u);

  std::vector<std::uint8_t> slot0(192, 0);
  const auto head0 = test::Hex("00 01 01 04 81 04");
  std::copy(head0.begin(), head0.end(), slot0.begin());
  EXPECT_EQ(SlotBytes(image, 0), slot0);

  std::vector<std::uint8_t> slot1(192, 0);
  const auto head1 = test::Hex("01 2C 01 05 FF 05 07 D0");
  std::copy(head1.begin(), head1.end(), slot1.begin());
  EXPECT_EQ(SlotBytes(image, 1), slot1);

  // A named macro without steps still takes a slot and is counted; its old 0x5A bytes must all be
  // cleared.
  EXPECT_EQ(SlotBytes(image, 2), std::vector<std::uint8_t>(192, 0));
  for (std::size_t k = 3; k < 32; ++k) EXPECT_EQ(SlotBytes(image, k), std::vector<std::uint8_t>(192, 0x5A)) << k;
  EXPECT_EQ(image.bytes[image_layout::kMacroSlots - 1], 0);  // the key table's last byte
  EXPECT_EQ(image.bytes[image_layout::kMacroSlots + 32 * 192], 0);
}

TEST(MacroSlots, NoMacrosChangeNothingAndAtMostThirtyTwoAreWritten) {
  DeviceImage image = ImageWithOldSlots();
  const DeviceImage before = image;
  MacroLibrary empty;
  // Record 0 has no name, so the named record behind it is not reached and the count stays 0.
  empty.Record(1).SetName(u"after an empty first record");
  EXPECT_EQ(RebuildMacroSlots(empty, image), 0u);
  EXPECT_EQ(image, before);

  MacroLibrary many;  // a library file with more records in use than the keyboard has slots
  for (std::size_t i = 0; i < 40; ++i) {
    many.Record(i).SetName(u"m");
    many.Record(i).SetLoopCount(static_cast<std::uint16_t>(i));
  }
  EXPECT_EQ(RebuildMacroSlots(many, image), 32u);
  // Slot 31 holds record 31, whose loop count 31 sits in the low byte, the second of the slot.
  EXPECT_EQ(image.MacroSlot(31)[1], 31);
  EXPECT_EQ(image.bytes[image_layout::kResponseTime - 1], before.bytes[image_layout::kResponseTime - 1]);
}

}  // namespace
}  // namespace velmora

// The step stream: encoding of steps and delays, rows and row lookups, insertion with loss at
// the end, and damaged streams read without ever leaving the 190 bytes.
#include <gtest/gtest.h>

#include <algorithm>

#include "macro_test_support.h"

namespace velmora {
namespace {

using test::Dn;
using test::Hex;
using test::HexOf;
using test::Macro;
using test::RowTexts;
using test::Up;
using test::WellFormed;

constexpr std::uint8_t A = 'A', B = 'B', C = 'C', LCtrl = 162;

StepBuffers FromHex(const std::string& device, const std::string& host) {
  StepBuffers steps;
  const auto d = Hex(device), h = Hex(host);
  std::copy(d.begin(), d.end(), steps.device.begin());
  std::copy(h.begin(), h.end(), steps.host.begin());
  return steps;
}

TEST(StepEncoding, DelaysAreInlineBelow127AndEscapedBigEndianFrom127Up) {
  struct Case {
    bool release;
    std::uint32_t delay;
    std::string bytes;
  } cases[] = {
      {false, 1, "01 04"},          {true, 1, "81 04"},
      {false, 0, "01 04"},          // a measured 0 ms is the plain step, never a delay field of 0
      {false, 2, "02 04"},          {false, 126, "7E 04"},
      {true, 126, "FE 04"},         {false, 127, "7F 04 00 7F"},
      {true, 127, "FF 04 00 7F"},   {false, 300, "7F 04 01 2C"},
      {false, 2000, "7F 04 07 D0"}, {false, 60000, "7F 04 EA 60"},
      {true, 70000, "FF 04 EA 60"},  // capped at 60 000 ms
  };
  for (const Case& c : cases) {
    const EncodedStep e = EncodeStep(c.release, c.delay, 0x04);
    const std::vector<std::uint8_t> bytes(e.bytes.begin(), e.bytes.begin() + static_cast<std::ptrdiff_t>(e.size));
    EXPECT_EQ(bytes, Hex(c.bytes)) << c.delay;
  }
}

TEST(StepEncoding, PressAndReleaseOfAKeepTheKeyboardCodeAndTheHostNumberApart) {
  const StepBuffers steps = Macro({Dn(A), Up(A)});
  EXPECT_EQ(HexOf(steps.device), "01 04 81 04");
  EXPECT_EQ(HexOf(steps.host), "01 41 81 41");
  EXPECT_EQ(StreamEnd(steps), 4u);
  EXPECT_EQ(RowTexts(steps), (std::vector<std::string>{"A  dn", "A  up"}));
}

TEST(StepRows, DelayRowsPrecedeTheirKeyRowsAndKeyNamesKeepTheirSpace) {
  const StepBuffers steps =
      Macro({Dn(LCtrl), Dn(C, 50), Up(C, 2000), Up(LCtrl, 127), Dn(0xF0), Up(0xF0), Dn(48), Up(179, 3)});
  EXPECT_EQ(RowTexts(steps), (std::vector<std::string>{"LCtrl  dn", "50 ms", "C  dn", "2000 ms", "C  up", "127 ms",
                                                       "LCtrl  up", "MsLB dn", "MsLB up", "0 dn", "3 ms",
                                                       "Play/Pause up"}));
  EXPECT_TRUE(WellFormed(steps));
}

TEST(StepRows, TheFirstStepShowsADelayRowOnlyWhenItIsARelease) {
  // Streams from a file: the program itself always gives the first step delay 1.
  EXPECT_EQ(RowTexts(FromHex("85 04 01 05", "85 41 01 42")), (std::vector<std::string>{"5 ms", "A  up", "B  dn"}));
  const StepBuffers firstPress = FromHex("05 04 81 04", "05 41 81 41");
  EXPECT_EQ(RowTexts(firstPress), (std::vector<std::string>{"A  dn", "A  up"}));
  EXPECT_EQ(RowCount(firstPress), 2u);
  EXPECT_EQ(OffsetOfRow(firstPress, 1), 2u);  // counting agrees with what is shown
}

TEST(StepRows, AZeroDelayShowsNoRowThatCountingWouldNotCount) {
  const StepBuffers steps = FromHex("01 04 00 05 80 05", "01 41 00 42 80 42");
  EXPECT_EQ(RowTexts(steps), (std::vector<std::string>{"A  dn", "B  dn", "B  up"}));
  EXPECT_EQ(RowCount(steps), 3u);
  EXPECT_EQ(OffsetOfRow(steps, 2), 4u);
}

TEST(RowLookups, OffsetOfRowFindsFirstRowsAndStepHoldingRowFindsAnyRow) {
  // rows: 0 "A dn" @0 | 1 "50 ms", 2 "A up" @2 | 3 "300 ms", 4 "B dn" @4 | 5 "B up" @8 | end @10
  const StepBuffers steps = Macro({Dn(A), Up(A, 50), Dn(B, 300), Up(B)});
  ASSERT_EQ(HexOf(steps.device), "01 04 B2 04 7F 05 01 2C 81 05");
  struct Case {
    std::size_t row;
    std::optional<std::size_t> offset, holding;
  } cases[] = {
      {0, 0, 0},
      {1, 2, 2},
      {2, std::nullopt, 2},  // the key row after a delay row starts no step
      {3, 4, 4},
      {4, std::nullopt, 4},
      {5, 8, 8},
      {6, 10, std::nullopt},  // the row count: the place for appending
      {7, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OffsetOfRow(steps, c.row), c.offset) << c.row;
    EXPECT_EQ(StepHoldingRow(steps, c.row), c.holding) << c.row;
  }
  EXPECT_TRUE(IsDelayRow(steps, 3));
  EXPECT_FALSE(IsDelayRow(steps, 4));
}

TEST(StreamEnd, EndsAtAZeroKeyInEitherBufferOrAtAStepThatDoesNotFit) {
  // A key the keyboard has no code for leaves key byte 0 in DeviceSteps: the stream ends there.
  EXPECT_EQ(StreamEnd(FromHex("01 04 01 00 01 05", "01 41 01 FF 01 42")), 2u);
  EXPECT_EQ(StreamEnd(FromHex("01 04 01 05", "01 41 01 00")), 2u);

  // An escaped step whose delay bytes would lie past byte 190 is not a step.
  StepBuffers cut = Macro(std::vector<test::Action>(94, Dn(A)));
  ASSERT_EQ(StreamEnd(cut), 188u);
  cut.device[188] = cut.host[188] = 0x7F;
  cut.device[189] = 0x04;
  cut.host[189] = A;
  EXPECT_EQ(StreamEnd(cut), 188u);
  EXPECT_EQ(ListSteps(cut).size(), 94u);

  // A full stream of plain steps ends at byte 190.
  EXPECT_EQ(StreamEnd(Macro(std::vector<test::Action>(95, Dn(A)))), 190u);
}

TEST(StepInsertion, InsertingIntoAFullStreamLosesTheLastStepWhole) {
  std::vector<test::Action> actions(94, Dn(A));
  actions.back() = Dn(B);
  StepBuffers full = Macro(actions);
  ASSERT_EQ(InsertStep(full, StreamEnd(full), false, 1, 0x06, C), Insertion::Inserted);
  ASSERT_EQ(StreamEnd(full), 190u);

  // Plain: the last 2 bytes drop out.
  StepBuffers plain = full;
  EXPECT_EQ(InsertStep(plain, 0, true, 1, 0x05, B), Insertion::InsertedLosingTail);
  EXPECT_EQ(HexOf(plain.device).substr(0, 5), "81 05");
  EXPECT_EQ(ListSteps(plain).back().hostKey, B);  // the C press is gone
  EXPECT_TRUE(WellFormed(plain));

  // Escaped last step: pushed 2 bytes up it would lose its delay bytes, so it goes whole.
  StepBuffers escaped = Macro(std::vector<test::Action>(93, Dn(A)));
  ASSERT_EQ(InsertStep(escaped, StreamEnd(escaped), true, 5000, 0x04, A), Insertion::Inserted);
  ASSERT_EQ(StreamEnd(escaped), 190u);
  EXPECT_EQ(InsertStep(escaped, 2, false, 1, 0x05, B), Insertion::InsertedLosingTail);
  EXPECT_EQ(StreamEnd(escaped), 188u);
  EXPECT_EQ(escaped.device[188], 0);
  EXPECT_EQ(escaped.device[189], 0);
  EXPECT_TRUE(WellFormed(escaped));
}

TEST(StepInsertion, RefusesOffsetsThatAreNoStepStartAndStepsThatCannotFit) {
  StepBuffers steps = Macro({Dn(A), Up(A, 300)});  // steps at 0 and 2 (escaped), end 6
  const StepBuffers before = steps;
  EXPECT_EQ(InsertStep(steps, 1, false, 1, 0x05, B), Insertion::NotAStepStart);
  EXPECT_EQ(InsertStep(steps, 4, false, 1, 0x05, B), Insertion::NotAStepStart);  // inside the escaped step
  EXPECT_EQ(InsertStep(steps, 8, false, 1, 0x05, B), Insertion::NotAStepStart);  // past the end
  EXPECT_EQ(steps, before);

  StepBuffers full = Macro(std::vector<test::Action>(95, Dn(A)));
  const StepBuffers fullBefore = full;
  EXPECT_EQ(InsertStep(full, 190, false, 1, 0x05, B), Insertion::NoRoom);
  EXPECT_EQ(full, fullBefore);

  StepBuffers nearlyFull = Macro(std::vector<test::Action>(94, Dn(A)));  // end 188
  EXPECT_EQ(InsertStep(nearlyFull, 188, false, 500, 0x05, B), Insertion::NoRoom);  // 4 bytes at 188
  EXPECT_EQ(InsertStep(nearlyFull, 188, false, 50, 0x05, B), Insertion::Inserted);
}

TEST(StepDelay, GrowingAndShrinkingMovesTheRestOfTheStreamInBothBuffers) {
  StepBuffers steps = Macro({Dn(A), Up(A, 300), Dn(B)});
  ASSERT_TRUE(SetStepDelay(steps, 2, 100));
  EXPECT_EQ(HexOf(steps.device), "01 04 E4 04 01 05");
  EXPECT_EQ(HexOf(steps.host), "01 41 E4 41 01 42");
  ASSERT_TRUE(SetStepDelay(steps, 4, 60000));
  EXPECT_EQ(HexOf(steps.device), "01 04 E4 04 7F 05 EA 60");
  EXPECT_EQ(HexOf(steps.host), "01 41 E4 41 7F 42 EA 60");

  // A step in the last two bytes cannot take the two delay bytes.
  StepBuffers full = Macro(std::vector<test::Action>(95, Dn(A)));
  const StepBuffers before = full;
  EXPECT_FALSE(SetStepDelay(full, 188, 500));
  EXPECT_EQ(full, before);
  // Growing an earlier step pushes the last one out whole.
  EXPECT_TRUE(SetStepDelay(full, 2, 500));
  EXPECT_EQ(StreamEnd(full), 190u);
  EXPECT_EQ(ListSteps(full).size(), 94u);
  EXPECT_TRUE(WellFormed(full));
}

TEST(StepDelay, TheFirstStepIsResetToNoDelayKeepingItsDirection) {
  StepBuffers escaped = FromHex("FF 04 07 D0 01 05", "FF 41 07 D0 01 42");
  ResetFirstStepDelay(escaped);
  EXPECT_EQ(HexOf(escaped.device), "81 04 01 05");
  EXPECT_EQ(HexOf(escaped.host), "81 41 01 42");

  StepBuffers inline_ = FromHex("32 04", "32 41");
  ResetFirstStepDelay(inline_);
  EXPECT_EQ(HexOf(inline_.device), "01 04");
}

}  // namespace
}  // namespace velmora

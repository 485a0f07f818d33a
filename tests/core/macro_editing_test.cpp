// The step list's edits on the two step buffers: where a recorded key goes, mouse buttons,
// the 50 ms delay, deleting rows and editing a delay in place.
#include <gtest/gtest.h>

#include "core/macro/step_editing.h"
#include "macro_test_support.h"

namespace velmora {
namespace {

using test::Dn;
using test::HexOf;
using test::Macro;
using test::Names;
using test::RowTexts;
using test::Up;
using test::WellFormed;

// Virtual-key codes. The host stream holds them as they are (41 for A), the device stream holds
// the keyboard's own codes for them (04, 05 and 06).
constexpr std::uint8_t A = 'A', B = 'B', C = 'C';
using Rows = std::vector<std::string>;

// rows: 0 "A  dn" | 1 "50 ms", 2 "A  up" | 3 "B  dn" | 4 "B  up"
StepBuffers Sample() { return Macro({Dn(A), Up(A, 50), Dn(B), Up(B)}); }

// A delay row and the key row below it are one step, so a key may go in at row 1 but not at row 2,
// which would part the 50 ms from its release. Before therefore goes up to the step's first row,
// and After goes down past its last.
TEST(KeyInsertRow, BeforeAndAfterAlwaysLandOnTheFirstRowOfAStepOrTheEnd) {
  const StepBuffers steps = Sample();
  struct Case {
    std::size_t selected;
    std::optional<std::size_t> before, after;
  } cases[] = {
      {0, 0, 1},
      {1, 1, 3},  // a delay row: before it; after the key row that follows it
      {2, 1, 3},  // a key row with a delay above: before the delay
      {3, 3, 4},
      {4, 4, 5},  // the last row: after it is the end
      {5, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyInsertRow(steps, c.selected, InsertSide::Before), c.before) << c.selected;
    EXPECT_EQ(KeyInsertRow(steps, c.selected, InsertSide::After), c.after) << c.selected;
    for (const auto& row : {c.before, c.after}) {
      if (row) {
        // Row 5, one past the last, must have an offset too: it is what After gives for row 4, and
        // it means append.
        EXPECT_TRUE(OffsetOfRow(steps, *row).has_value()) << c.selected;
      }
    }
  }
}

// Before on row 2 gives row 1, so the new steps go between "A  dn" and the delay. Each step fed
// goes in below the one before, and the release goes in as a step of its own before it ends the
// mode.
TEST(KeyInsertion, PressesAreInsertedInOrderAndTheFirstReleaseEndsTheMode) {
  StepBuffers steps = Sample();
  KeyInsertion insertion(*KeyInsertRow(steps, 2, InsertSide::Before));  // before "50 ms"
  for (int repeat = 0; repeat < 3; ++repeat) {  // a held key: every repeat press goes in
    const auto r = insertion.Feed(steps, Names(), C, false);
    EXPECT_TRUE(r.inserted);
    EXPECT_FALSE(r.ended);
  }
  const auto release = insertion.Feed(steps, Names(), C, true);
  EXPECT_TRUE(release.inserted);
  EXPECT_TRUE(release.ended);
  EXPECT_FALSE(insertion.Active());
  EXPECT_FALSE(insertion.Feed(steps, Names(), A, false).inserted);  // the mode is over

  EXPECT_EQ(RowTexts(steps), (Rows{"A  dn", "C  dn", "C  dn", "C  dn", "C  up", "50 ms", "A  up", "B  dn", "B  up"}));
  // The new steps carry a delay byte of 01, which shows no delay row. B2 is 50 ms (32) with the
  // release bit 80, so "A  up" has kept its delay.
  EXPECT_EQ(HexOf(steps.device), "01 04 01 06 01 06 01 06 81 06 B2 04 01 05 81 05");
  EXPECT_TRUE(WellFormed(steps));
}

TEST(KeyInsertion, BeforeRowZeroInsertsAtTheStartAndAfterTheLastRowAppends) {
  StepBuffers start = Sample();
  KeyInsertion first(*KeyInsertRow(start, 0, InsertSide::Before));
  first.Feed(start, Names(), C, false);
  first.Feed(start, Names(), C, true);
  EXPECT_EQ(RowTexts(start).front(), "C  dn");
  EXPECT_EQ(RowTexts(start)[1], "C  up");
  EXPECT_EQ(RowTexts(start)[2], "A  dn");

  StepBuffers end = Sample();
  KeyInsertion last(*KeyInsertRow(end, 4, InsertSide::After));
  last.Feed(end, Names(), C, false);
  last.Feed(end, Names(), C, true);
  // The pair follows 81 05, the old last step, and nothing ahead of it has changed.
  EXPECT_EQ(HexOf(end.device), "01 04 B2 04 01 05 81 05 01 06 81 06");
  EXPECT_TRUE(WellFormed(end));
}

// The release ends the mode because its press was fed, even though that press put nothing in the
// buffers. Otherwise a key that cannot be inserted would leave the mode running.
TEST(KeyInsertion, AKeyWithoutADeviceCodeIsNotInsertedButItsReleaseEndsTheMode) {
  StepBuffers steps = Sample();
  const StepBuffers before = steps;
  KeyInsertion insertion(0);
  constexpr std::uint8_t kNoCode = 0xA6;  // has neither a name nor a device code
  EXPECT_FALSE(insertion.Feed(steps, Names(), kNoCode, false).inserted);
  const auto r = insertion.Feed(steps, Names(), kNoCode, true);
  EXPECT_FALSE(r.inserted);
  EXPECT_TRUE(r.ended);
  EXPECT_EQ(steps, before);
}

TEST(KeyInsertion, AReleaseWhosePressItDidNotSeeIsNotALoneStepAndDoesNotEndTheMode) {
  // The Enter that chose the menu item is let go after the hook was installed.
  StepBuffers steps = Sample();
  const StepBuffers before = steps;
  KeyInsertion insertion(0);
  constexpr std::uint8_t kEnter = 0x0D;
  const auto r = insertion.Feed(steps, Names(), kEnter, true);
  EXPECT_FALSE(r.inserted);
  EXPECT_FALSE(r.ended);
  EXPECT_EQ(steps, before);
  // The stray release has used nothing up: the next press still goes in at row 0, and its own
  // release ends the mode.
  insertion.Feed(steps, Names(), C, false);
  EXPECT_TRUE(insertion.Feed(steps, Names(), C, true).ended);
  EXPECT_EQ(RowTexts(steps)[0], "C  dn");
  EXPECT_EQ(RowTexts(steps)[1], "C  up");
  EXPECT_TRUE(WellFormed(steps));
}

// The mouse step goes behind the whole step of the selected row. Row 0 puts it ahead of the 50 ms,
// which belongs to "A  up"; row 1, that delay row, puts it after "A  up". A click is two steps, 01
// F0 and 81 F0.
TEST(MouseSteps, PressReleaseAndClickGoRightAfterTheSelectedStep) {
  struct Case {
    std::size_t selected;
    MouseButton button;
    MouseAction action;
    std::string device;
    Rows rows;
  } cases[] = {
      {0, MouseButton::Left, MouseAction::Click, "01 04 01 F0 81 F0 B2 04 01 05 81 05",
       {"A  dn", "MsLB dn", "MsLB up", "50 ms", "A  up", "B  dn", "B  up"}},
      {1, MouseButton::Right, MouseAction::Press, "01 04 B2 04 01 F1 01 05 81 05",
       {"A  dn", "50 ms", "A  up", "MsRB dn", "B  dn", "B  up"}},
      {2, MouseButton::Middle, MouseAction::Release, "01 04 B2 04 81 F2 01 05 81 05",
       {"A  dn", "50 ms", "A  up", "MsMB up", "B  dn", "B  up"}},
      {4, MouseButton::Left, MouseAction::Click, "01 04 B2 04 01 05 81 05 01 F0 81 F0",
       {"A  dn", "50 ms", "A  up", "B  dn", "B  up", "MsLB dn", "MsLB up"}},
  };
  for (const Case& c : cases) {
    StepBuffers steps = Sample();
    EXPECT_TRUE(InsertMouseSteps(steps, c.selected, c.button, c.action).Changed()) << c.selected;
    EXPECT_EQ(HexOf(steps.device), c.device) << c.selected;
    EXPECT_EQ(HexOf(steps.host).substr(0, 5), "01 41");
    EXPECT_EQ(RowTexts(steps), c.rows) << c.selected;
    EXPECT_TRUE(WellFormed(steps));
  }
  StepBuffers steps = Sample();
  // Five rows are 0 to 4. Row 5 is a valid place to insert a key but not a row that can be
  // selected, so it is refused and the buffers stay as they were.
  EXPECT_EQ(InsertMouseSteps(steps, 5, MouseButton::Left, MouseAction::Press).status, EditStatus::NoSuchRow);
  EXPECT_EQ(steps, Sample());
}

TEST(MouseSteps, AClickGoesInWholeOrNotAtAll) {
  StepBuffers steps = Macro(std::vector<test::Action>(94, Dn(A)));  // 188 bytes: room for one step
  const StepBuffers before = steps;
  // A click needs four bytes and only two are left below the limit of 190. Half a click would be a
  // press without its release, so neither step goes in.
  EXPECT_EQ(InsertMouseSteps(steps, 93, MouseButton::Left, MouseAction::Click).status, EditStatus::NoRoom);
  EXPECT_EQ(steps, before);
  EXPECT_TRUE(InsertMouseSteps(steps, 93, MouseButton::Left, MouseAction::Press).Changed());
  EXPECT_EQ(StreamEnd(steps), 190u);
}

// A delay is stored in the step it comes before, so inserting one at a row changes the step after
// it: with row 0 selected, 81 04 ("A  up") becomes B2 04.
TEST(InsertDelay, TheNextStepGetsFiftyMillisecondsReplacingAnyDelay) {
  StepBuffers steps = Macro({Dn(A), Up(A), Dn(B, 300), Up(B)});
  ASSERT_TRUE(InsertDelay(steps, 0).Changed());
  EXPECT_EQ(HexOf(steps.device), "01 04 B2 04 7F 05 01 2C 81 05");
  EXPECT_EQ(RowTexts(steps), (Rows{"A  dn", "50 ms", "A  up", "300 ms", "B  dn", "B  up"}));
  // Row 2 is "A  up", so "B  dn" is changed: 7F 05 01 2C shrinks to 32 05. The two extra delay
  // bytes must go as well, or they would be read as a step.
  ASSERT_TRUE(InsertDelay(steps, 2).Changed());  // the escaped 300 ms becomes 50 ms
  EXPECT_EQ(HexOf(steps.device), "01 04 B2 04 32 05 81 05");
  EXPECT_EQ(HexOf(steps.host), "01 41 B2 41 32 42 81 42");
  EXPECT_TRUE(WellFormed(steps));

  const StepBuffers before = steps;
  // There are now six rows, 0 to 5. A delay row takes no second delay, the last row has no step
  // after it to carry one, and a refused edit changes nothing.
  EXPECT_EQ(InsertDelay(steps, 1).status, EditStatus::DelayRowSelected);  // "请编辑当前延时"
  EXPECT_EQ(InsertDelay(steps, 5).status, EditStatus::LastRow);
  EXPECT_EQ(InsertDelay(steps, 9).status, EditStatus::NoSuchRow);
  EXPECT_EQ(steps, before);
}

TEST(DeleteRow, ADelayRowLosesOnlyTheDelayAKeyRowTheWholeStep) {
  // rows: 0 "A  dn" | 1 "2000 ms", 2 "B  dn" | 3 "B  up" | 4 "A  up"
  const StepBuffers base = Macro({Dn(A), Dn(B, 2000), Up(B), Up(A)});
  ASSERT_EQ(HexOf(base.device), "01 04 7F 05 07 D0 81 05 81 04");
  struct Case {
    std::size_t row;
    std::string device;
    Rows rows;
  } cases[] = {
      {1, "01 04 01 05 81 05 81 04", {"A  dn", "B  dn", "B  up", "A  up"}},  // 7F 05 07 D0 becomes 01 05
      {2, "01 04 81 05 81 04", {"A  dn", "B  up", "A  up"}},                 // all four bytes go
      {3, "01 04 7F 05 07 D0 81 04", {"A  dn", "2000 ms", "B  dn", "A  up"}},
      {0, "01 05 81 05 81 04", {"B  dn", "B  up", "A  up"}},  // the new first step loses its delay
  };
  for (const Case& c : cases) {
    StepBuffers steps = base;
    ASSERT_TRUE(DeleteRow(steps, c.row).Changed()) << c.row;
    EXPECT_EQ(HexOf(steps.device), c.device) << c.row;
    EXPECT_EQ(RowTexts(steps), c.rows) << c.row;
    EXPECT_TRUE(WellFormed(steps)) << c.row;
  }
  StepBuffers steps = base;
  EXPECT_EQ(DeleteRow(steps, 5).status, EditStatus::NoSuchRow);
  EXPECT_EQ(steps, base);
}

// A delay up to 126 fits in the step's first byte, with 80 added for a release: 100 is 64, stored
// as E4. 7F marks the escaped form, so 127 itself must be written as FF 04 00 7F. 70000 is cut to
// 60000, which is EA 60.
TEST(SetDelayAtRow, TheTypedDelayIsClampedAndMovesBetweenInlineAndEscapedForm) {
  struct Case {
    std::uint64_t typed;
    std::string device;
    std::string row;
  } cases[] = {
      {1, "01 04 82 04 01 05", "2 ms"},  // the edit's lower bound
      {0, "01 04 82 04 01 05", "2 ms"},
      {100, "01 04 E4 04 01 05", "100 ms"},
      {126, "01 04 FE 04 01 05", "126 ms"},
      {127, "01 04 FF 04 00 7F 01 05", "127 ms"},
      {70000, "01 04 FF 04 EA 60 01 05", "60000 ms"},
  };
  for (const Case& c : cases) {
    // The step starts in the escaped form, so the small values also have to take its two extra
    // bytes out again, and "B  dn" moves up behind it.
    StepBuffers steps = Macro({Dn(A), Up(A, 300), Dn(B)});
    ASSERT_TRUE(SetDelayAtRow(steps, 1, c.typed).Changed()) << c.typed;
    EXPECT_EQ(HexOf(steps.device), c.device) << c.typed;
    EXPECT_EQ(RowTexts(steps)[1], c.row) << c.typed;
    EXPECT_TRUE(WellFormed(steps));
  }
  StepBuffers steps = Macro({Dn(A), Up(A, 300), Dn(B)});
  // Row 2 is "A  up", the key row of the same step. Its delay can be edited only through the delay
  // row above it.
  EXPECT_EQ(SetDelayAtRow(steps, 2, 500).status, EditStatus::NotADelayRow);
  EXPECT_EQ(SetDelayAtRow(steps, 7, 500).status, EditStatus::NoSuchRow);
  EXPECT_EQ(ClampEditedDelay(1), 2u);
  EXPECT_EQ(ClampEditedDelay(1'000'000'000'000), 60000u);
}

// 95 steps of two bytes fill all 190. Going from 50 to 1000 ms needs the escaped form, two bytes
// more, so the last step is dropped and 93 * 2 + 4 is 190 again. The edit still counts as done,
// and lostTail tells the caller what it cost.
TEST(SetDelayAtRow, GrowingADelayInAFullStreamLosesTheLastStep) {
  std::vector<test::Action> actions(95, Dn(A));
  actions[1] = Up(A, 50);
  StepBuffers steps = Macro(actions);
  ASSERT_EQ(StreamEnd(steps), 190u);
  const EditResult r = SetDelayAtRow(steps, 1, 1000);
  EXPECT_TRUE(r.Changed());
  EXPECT_TRUE(r.lostTail);
  EXPECT_EQ(ListSteps(steps).size(), 94u);
  EXPECT_TRUE(WellFormed(steps));
}

}  // namespace
}  // namespace velmora

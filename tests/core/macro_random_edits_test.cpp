// Long random sequences of recorded events and step-list edits: the two 190-byte buffers must
// keep every rule of a step stream after each operation, an operation that reports no change
// must change nothing, and nothing outside the buffers is ever written.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <random>

#include "core/macro/macro_recorder.h"
#include "core/macro/step_editing.h"
#include "macro_test_support.h"

namespace velmora {
namespace {

using test::Names;
using test::WellFormed;
using Clock = std::chrono::steady_clock;

// The buffers between guard bytes, so that a write past either end shows.
struct GuardedSteps {
  std::array<std::uint8_t, 64> before;
  StepBuffers steps;
  std::array<std::uint8_t, 64> after;

  GuardedSteps() {
    before.fill(0xCC);
    after.fill(0xCC);
  }
  bool GuardsIntact() const {
    return std::ranges::all_of(before, [](auto b) { return b == 0xCC; }) &&
           std::ranges::all_of(after, [](auto b) { return b == 0xCC; });
  }
};

// Letters, a modifier, mouse buttons, "0" (a name without space), the two keys both named
// "Enter ", a media key, and a key without a device code.
constexpr std::array<std::uint8_t, 12> kKeys = {'A', 'B', 'C', 'Z', 162, 0xF0, 0xF1, 48, 13, 108, 175, 0xA6};

struct Counts {
  std::size_t appended = 0, full = 0, lostTail = 0, noRoom = 0, changed = 0, maxEnd = 0, escaped = 0;
  std::size_t escapedTailPushed = 0;  // insertions into a full stream whose last step is escaped
};

class RandomEdits {
 public:
  explicit RandomEdits(unsigned seed) : rng_(seed) {}

  void Run(std::size_t operations, Counts& counts) {
    recorder_.SetRecordDelays(true);
    recorder_.Start(g_.steps);
    for (std::size_t i = 0; i < operations; ++i) {
      const StepBuffers before = g_.steps;
      const auto stepsBefore = ListSteps(before);
      const bool fullWithEscapedLast = StreamEnd(before) == kStepBufferSize && stepsBefore.back().Escaped();
      const int op = Pick(0, 99);
      std::string what;
      bool changed = true;
      if (op < 1) {
        what = "start recording";
        recorder_.Start(g_.steps);
      } else if (op < 3) {
        what = "toggle record-delays";
        recorder_.SetRecordDelays(!recorder_.RecordDelays());
      } else if (op < 43) {
        what = "record";
        const RecordResult r = Feed();
        const bool restart = !recorder_.Recording() && Pick(0, 3) == 0;
        if (restart) recorder_.Start(g_.steps);
        counts.appended += r.status == RecordStatus::Appended;
        // A full recording ends by releasing the keys still held (room was kept for them).
        changed = r.status == RecordStatus::Appended || r.status == RecordStatus::Full || restart;
        counts.full += r.status == RecordStatus::Full;
        if (r.status == RecordStatus::Full) {
          EXPECT_TRUE(!recorder_.Recording() || restart);
        }
      } else if (op < 56) {
        what = "insert recorded keys";
        counts.escapedTailPushed += fullWithEscapedLast;
        const auto row = KeyInsertRow(g_.steps, Row(), Pick(0, 1) ? InsertSide::Before : InsertSide::After);
        if (row) {
          KeyInsertion insertion(*row);
          for (int n = Pick(1, 6); n > 0 && insertion.Active(); --n) {
            const auto r = insertion.Feed(g_.steps, Names(), Key(), Pick(0, 2) == 0);
            counts.lostTail += r.lostTail;
            ASSERT_TRUE(Check("insertion feed"));
          }
        }
      } else if (op < 70) {
        what = "mouse";
        counts.escapedTailPushed += fullWithEscapedLast;
        const EditResult r = InsertMouseSteps(g_.steps, Row(), static_cast<MouseButton>(0xF0 + Pick(0, 2)),
                                              static_cast<MouseAction>(Pick(0, 2)));
        changed = Tally(r, counts);
      } else if (op < 77) {
        what = "insert delay";
        changed = Tally(InsertDelay(g_.steps, Row()), counts);
      } else if (op < 83) {
        what = "delete row";
        changed = Tally(DeleteRow(g_.steps, Row()), counts);
      } else {
        what = "set delay";
        const std::uint64_t typed = Pick(0, 2) == 0 ? Pick(0, 200000) : Pick(0, 300);
        changed = Tally(SetDelayAtRow(g_.steps, Row(), typed), counts);
      }
      ASSERT_TRUE(Check(what));
      if (!changed) {
        ASSERT_EQ(g_.steps, before) << what << " reported no change";
      }
      counts.maxEnd = std::max(counts.maxEnd, StreamEnd(g_.steps));
      for (const Step& s : ListSteps(g_.steps)) counts.escaped += s.Escaped();
    }
  }

 private:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  std::uint8_t Key() { return kKeys[static_cast<std::size_t>(Pick(0, kKeys.size() - 1))]; }
  // Mostly rows of the list, sometimes just past it or far beyond.
  std::size_t Row() {
    const std::size_t rows = RowCount(g_.steps);
    const int how = Pick(0, 19);
    if (how == 0) return rows;
    if (how == 1) return rows + static_cast<std::size_t>(Pick(1, 1000));
    return rows == 0 ? 0 : static_cast<std::size_t>(Pick(0, static_cast<int>(rows) - 1));
  }
  RecordResult Feed() {
    const int gap = Pick(0, 9);
    if (gap < 3) {
      now_ += std::chrono::milliseconds(Pick(0, 3));
    } else if (gap < 8) {
      now_ += std::chrono::microseconds(Pick(0, 1000000));
    } else if (gap < 9) {
      now_ += std::chrono::milliseconds(Pick(50000, 70000));
    } else {
      now_ -= std::chrono::milliseconds(Pick(0, 10));
    }
    return recorder_.Feed(g_.steps, Names(), {Key(), Pick(0, 1) == 1, now_});
  }
  bool Tally(const EditResult& r, Counts& counts) {
    counts.changed += r.Changed();
    counts.lostTail += r.lostTail;
    counts.noRoom += r.status == EditStatus::NoRoom;
    return r.Changed();
  }
  ::testing::AssertionResult Check(const std::string& what) {
    if (!g_.GuardsIntact()) return ::testing::AssertionFailure() << what << " wrote outside the buffers";
    auto result = WellFormed(g_.steps, 4);
    if (!result) result << "\n after: " << what;
    return result;
  }

  std::mt19937 rng_;
  GuardedSteps g_;
  MacroRecorder recorder_;
  Clock::time_point now_ = Clock::time_point{} + std::chrono::hours(1);
};

TEST(RandomEdits, RecorderAndEditorKeepTheStreamRulesAndStayInsideTheBuffers) {
  Counts counts;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomEdits(seed).Run(1200, counts);
    if (::testing::Test::HasFatalFailure()) return;
  }
  // The sequences reached the corners that matter.
  EXPECT_EQ(counts.maxEnd, kStepBufferSize);
  EXPECT_GT(counts.full, 0u);
  EXPECT_GT(counts.lostTail, 0u);
  EXPECT_GT(counts.noRoom, 0u);
  EXPECT_GT(counts.escaped, 0u);
  EXPECT_GT(counts.escapedTailPushed, 0u);
  EXPECT_GT(counts.changed, 1000u);
}

}  // namespace
}  // namespace velmora

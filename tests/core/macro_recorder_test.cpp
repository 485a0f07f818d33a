// Recording: steps from hooked key events with the delays between them, the repeat filter, the
// first step without delay, the 60 s cap, a measured 0 ms, and a buffer that fills up.
#include <gtest/gtest.h>

#include <chrono>

#include "core/macro/macro_recorder.h"
#include "macro_test_support.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using test::HexOf;
using test::Names;
using test::RowTexts;
using test::WellFormed;
using Rows = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

constexpr std::uint8_t A = 'A', B = 'B';

class Recording : public ::testing::Test {
 protected:
  void Begin(bool recordDelays) {
    steps.device.fill(0xEE);  // whatever the macro held before
    steps.host.fill(0xEE);
    recorder.SetRecordDelays(recordDelays);
    recorder.Start(steps);
  }
  // An event `after` the previous one.
  RecordResult Event(std::uint8_t vk, bool release, Clock::duration after) {
    now += after;
    return recorder.Feed(steps, Names(), {vk, release, now});
  }
  RecordResult Dn(std::uint8_t vk, Clock::duration after = 0ms) { return Event(vk, false, after); }
  RecordResult Up(std::uint8_t vk, Clock::duration after = 0ms) { return Event(vk, true, after); }

  MacroRecorder recorder;
  StepBuffers steps;
  Clock::time_point now = Clock::time_point{} + 1h;
};

TEST_F(Recording, WithoutTheDelayOptionEveryStepIsPlainWhateverTheTiming) {
  Begin(false);
  Dn(A, 5s);
  Up(A, 300ms);
  Dn(B, 2s);
  Up(B, 70s);
  EXPECT_EQ(HexOf(steps.device), "01 04 81 04 01 05 81 05");
  EXPECT_EQ(HexOf(steps.host), "01 41 81 41 01 42 81 42");
  EXPECT_EQ(RowTexts(steps), (Rows{"A  dn", "A  up", "B  dn", "B  up"}));
}

TEST_F(Recording, WithTheDelayOptionLaterStepsCarryTheTimeSinceThePreviousEvent) {
  Begin(true);
  Dn(A, 10s);  // the first event never has a delay
  Up(A, 2s);
  Dn(B, 126ms);
  Up(B, 127ms);
  Dn(A, 61s);
  Up(A, 1999999us);  // truncated to whole milliseconds
  EXPECT_EQ(HexOf(steps.device), "01 04 FF 04 07 D0 7E 05 FF 05 00 7F 7F 04 EA 60 FF 04 07 CF");
  EXPECT_EQ(RowTexts(steps), (Rows{"A  dn", "2000 ms", "A  up", "126 ms", "B  dn", "127 ms", "B  up", "60000 ms",
                                   "A  dn", "1999 ms", "A  up"}));
  EXPECT_TRUE(WellFormed(steps));
}

TEST_F(Recording, AHeldKeyGivesOnePressAndAPressAfterItsReleaseCountsAgain) {
  Begin(true);
  Dn(A);
  EXPECT_EQ(Dn(A, 30ms).status, RecordStatus::Repeat);
  EXPECT_EQ(Dn(A, 30ms).status, RecordStatus::Repeat);
  EXPECT_EQ(Up(A, 40ms).delayMs, 100u);  // measured from the first press, not the repeats
  EXPECT_EQ(Dn(A, 50ms).status, RecordStatus::Appended);
  EXPECT_EQ(RowTexts(steps), (Rows{"A  dn", "100 ms", "A  up", "50 ms", "A  dn"}));
}

TEST_F(Recording, AMeasuredZeroIsRecordedAsNoDelaySoRowsAndCountingAgree) {
  Begin(true);
  Dn(A);
  Dn(B, 0ms);
  Up(B, 900us);
  Up(A, -5ms);  // a clock that goes backwards counts as no time
  EXPECT_EQ(HexOf(steps.device), "01 04 01 05 81 05 81 04");
  EXPECT_EQ(RowTexts(steps), (Rows{"A  dn", "B  dn", "B  up", "A  up"}));
  EXPECT_EQ(RowCount(steps), 4u);
  EXPECT_TRUE(WellFormed(steps));
}

TEST_F(Recording, AKeyWithoutADeviceCodeIsDroppedAndTheDelayCountsFromTheLastStep) {
  Begin(true);
  Dn(A);
  EXPECT_EQ(Dn(0xA6, 100ms).status, RecordStatus::NoDeviceCode);
  EXPECT_EQ(Up(0xA6, 100ms).status, RecordStatus::NoDeviceCode);
  Up(A, 100ms);
  EXPECT_EQ(HexOf(steps.device), "01 04 FF 04 01 2C");  // 300 ms since the press of A
}

TEST_F(Recording, StartingClearsTheMacroAndANewRecordingStartsWithoutDelay) {
  Begin(true);
  EXPECT_EQ(HexOf(steps.device), "");
  Dn(A);
  Up(A, 500ms);
  recorder.Start(steps);
  Dn(B, 3s);
  EXPECT_EQ(HexOf(steps.device), "01 05");
  recorder.Stop();
  EXPECT_EQ(Dn(A).status, RecordStatus::NotRecording);
  EXPECT_EQ(HexOf(steps.device), "01 05");
}

TEST_F(Recording, AReleaseWhosePressWasNotRecordedIsDroppedAndTakesNoTime) {
  Begin(true);
  constexpr std::uint8_t kEnter = 0x0D;  // down when the recording began
  EXPECT_EQ(Up(kEnter).status, RecordStatus::UnpairedRelease);
  EXPECT_EQ(HexOf(steps.device), "");
  Dn(A, 1s);
  Up(A, 100ms);
  EXPECT_EQ(Up(B, 20ms).status, RecordStatus::UnpairedRelease);
  Dn(B, 30ms);  // 50 ms since the release of A
  EXPECT_EQ(RowTexts(steps), (Rows{"A  dn", "100 ms", "A  up", "50 ms", "B  dn"}));
  EXPECT_EQ(HexOf(steps.device), "01 04 E4 04 32 05");
}

TEST_F(Recording, APressWhoseReleaseWouldNotFitStopsTheRecordingAndNothingIsWrittenPastTheBuffer) {
  Begin(false);
  for (int i = 0; i < 47; ++i) {  // 94 plain steps: 188 bytes
    ASSERT_EQ(Dn(i % 2 ? A : B).status, RecordStatus::Appended);
    ASSERT_EQ(Up(i % 2 ? A : B).status, RecordStatus::Appended);
  }
  const StepBuffers full = steps;
  EXPECT_EQ(Dn(A).status, RecordStatus::Full);  // it would fit, but its release would not
  EXPECT_FALSE(recorder.Recording());
  EXPECT_EQ(Dn(B).status, RecordStatus::NotRecording);
  EXPECT_EQ(steps, full);
  EXPECT_EQ(RowTexts(steps).back(), "B  up");
  EXPECT_TRUE(WellFormed(steps));
}

TEST_F(Recording, AFullMacroNeverEndsWithAKeyHeldDown) {
  const struct {
    const char* what;
    bool delays;
  } cases[] = {{"plain steps", false}, {"with delays", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Begin(c.delays);
    constexpr std::uint8_t kShift = 0xA0, kCtrl = 0xA2;
    Dn(kShift);
    Dn(kCtrl, 10ms);
    RecordResult last;
    for (int i = 0; i < 95 && recorder.Recording(); ++i) last = Event(i % 2 ? A : B, i % 4 >= 2, 10ms);
    EXPECT_EQ(last.status, RecordStatus::Full);
    EXPECT_FALSE(recorder.Recording());
    const auto rows = RowTexts(steps);
    ASSERT_GE(rows.size(), 2u);
    // Ctrl and Shift are let go at the end, the last pressed first, without delay.
    EXPECT_EQ(rows[rows.size() - 2], "LCtrl  up");
    EXPECT_EQ(rows.back(), "LShift  up");
    const std::size_t end = StreamEnd(steps);
    EXPECT_LE(end, kStepBufferSize);
    EXPECT_EQ(steps.device[end - 4], 0x81);
    EXPECT_EQ(steps.device[end - 2], 0x81);
    EXPECT_TRUE(WellFormed(steps));
    // Every press in the stream has its release after it.
    int held[256] = {};
    for (const Step& step : ListSteps(steps)) held[step.hostKey] += step.release ? -1 : 1;
    for (int k = 0; k < 256; ++k) EXPECT_LE(held[k], 0) << k;
  }
}

TEST_F(Recording, AnEscapedDelayThatDoesNotFitStopsTheRecordingEvenWithTwoBytesLeft) {
  Begin(true);
  for (int i = 0; i < 47; ++i) {
    Dn(B, 10ms);
    Up(B, 10ms);
  }
  ASSERT_EQ(StreamEnd(steps), 188u);
  const StepBuffers before = steps;
  EXPECT_EQ(Dn(A, 500ms).status, RecordStatus::Full);
  EXPECT_EQ(steps, before);
}

TEST(RecorderDelay, WholeMillisecondsCappedAtOneMinute) {
  EXPECT_EQ(MacroRecorder::DelayOf(1999us), 1u);
  EXPECT_EQ(MacroRecorder::DelayOf(60s), 60000u);
  EXPECT_EQ(MacroRecorder::DelayOf(24h), 60000u);
  EXPECT_EQ(MacroRecorder::DelayOf(-1s), 0u);
}

}  // namespace
}  // namespace velmora

// The trace of the keyboard exchanges: its line format, and that it holds exactly the exchanges
// and the protocol's fixed pauses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/device/commands.h"
#include "core/device/real_pauser.h"
#include "core/device/recording_pauser.h"
#include "core/device/sync.h"
#include "core/device/trace_sink.h"
#include "core/device/trace_timeline.h"
#include "core/device/tracing_hid_device.h"
#include "core/device/tracing_pauser.h"
#include "core/model/key_tables.h"
#include "wire_log.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

// Lines come back without their terminators. A file that cannot be opened gives an empty list, so
// a missing trace shows up as a failed comparison in the caller.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Trace, BytesAreLowerCaseHexSeparatedBySingleSpaces) {
  const std::uint8_t bytes[] = {0x00, 0x0a, 0xff, 0x7f};
  EXPECT_EQ(FormatHexBytes(bytes), "00 0a ff 7f");
  EXPECT_EQ(FormatHexBytes({}), "");
}

TEST(Trace, FileHoldsEachExchangeStepAndPauseAndNothingElse) {
  const auto file = std::filesystem::path(testing::TempDir()) / "velmora_trace_test.txt";
  auto sink = TraceSink::OpenFile(file);
  // Stops the test here, because the null sink would be dereferenced below.
  ASSERT_NE(sink, nullptr);
  {
    // The inner scope ends the pauser, opener, channel and event device, which were all set up on
    // *sink, before the sink itself is released.
    sim::SimulatedKeyboard keyboard;
    auto memory = keyboard.Memory();
    // Key 13 gets an entry that makes its press arrive as an event report carrying its virtual-key
    // code, the 2c in the expected event line.
    KeyEntry hostEvent = {static_cast<std::uint8_t>(EntryKind::HostEvent), 0, kKeys[13].defaultVk, 0};
    std::ranges::copy(hostEvent, memory.keyTable.begin() + kKeys[13].entryOffset);
    keyboard.SetMemory(memory);

    RecordingPauser pauses;
    // The pause reaches the trace through this wrapper, while the recorder underneath keeps the
    // test from really sleeping.
    TracingPauser pauser(pauses, *sink);
    TracingHidOpener opener(keyboard, *sink);
    FeatureChannel channel(pauser);
    channel.Attach(opener.Open(sim::SimulatedKeyboard::kConfigurationPath));
    auto events = opener.Open(sim::SimulatedKeyboard::kEventPath);

    DeviceVersion version;
    ASSERT_TRUE(GetFirmwareVersion(channel, version));
    EventReport report{};
    EXPECT_EQ(events->ReadEvent(report, 0ms).status, EventRead::Status::TimedOut);  // not traced
    ASSERT_TRUE(keyboard.PressKey(13));
    EXPECT_EQ(events->ReadEvent(report, 1s).status, EventRead::Status::Report);
    DeviceImage image;
    ASSERT_TRUE(SetMacroSlot(channel, 2, image.MacroSlot(2)));
  }
  // The sink has to be gone before the file is read back, so that no line is still waiting in a
  // buffer.
  sink.reset();
  // One leading 00 and 64 data bytes, 65 in all; three such writes carry the 192 bytes of a macro
  // slot.
  const std::string zeros64 = [] {
    std::string s = "00";
    for (int i = 0; i < 64; ++i) s += " 00";
    return s;
  }();
  // The last byte of each nine-byte request or reply is 0xFF minus the sum of the others: for slot
  // 2, 11 + 02 + 03 = 16 hex, and ff - 16 = e9. Pauses of zero are traced too, but they stand only
  // between the blocks, so nothing follows the last write.
  EXPECT_EQ(ReadLines(file), (std::vector<std::string>{
                                 "set 00 80 00 00 00 00 00 00 7f",
                                 "sleep 10",
                                 "get 00 80 01 09 00 00 00 00 75",
                                 "sleep 10",
                                 "event 04 00 2c 00",  // Print Screen, virtual-key code 44
                                 "set 00 11 00 02 03 00 00 00 e9",
                                 "sleep 1",
                                 "write " + zeros64,
                                 "sleep 0",
                                 "write " + zeros64,
                                 "sleep 0",
                                 "write " + zeros64,
                             }));
  std::filesystem::remove(file);
}

TEST(Trace, TheAcknowledgementWaitIsNotAPause) {
  test::SimLink sim;
  sim.ConnectAndListen();
  sim::SimulatedKeyboard::Faults faults;
  faults.ackDelay = 5ms;
  sim.keyboard.SetFaults(faults);
  DeviceImage image, synced;
  image.KeyTable()[0] = 1;
  // The key table byte set above is meant to be the only difference between the two images;
  // another changed region would add its own pauses to the list below.
  ApplyWinLockFixup(synced);
  ASSERT_EQ(WriteAll(sim.link, image, synced), WriteResult::Written);
  // If the wait for the delayed acknowledgement went through the pauser, an extra entry would
  // appear among these four.
  EXPECT_EQ(sim.wire.Tagged("sleep"), (std::vector<std::string>{"sleep 10", "sleep 50", "sleep 60", "sleep 10"}));
}

TEST(Trace, AFileThatCannotBeOpenedGivesNoSink) {
  EXPECT_EQ(TraceSink::OpenFile(std::filesystem::path(testing::TempDir()) / "no-such-dir" / "trace.txt"), nullptr);
}

TEST(Trace, ATimedTraceStartsEachLineWithTheMillisecondsSinceItsStart) {
  std::ostringstream out;
  TraceSink sink(out, TraceTiming::SinceStart);
  sink.Sleep(5ms);
  const std::uint8_t bytes[] = {0x04, 0x04, 0x00, 0x00};
  sink.Bytes("event", bytes);
  std::istringstream lines(out.str());
  std::string time, rest;
  // The time varies from run to run, so it is split off at the first space and checked only for
  // its form; the rest keeps its leading space.
  ASSERT_TRUE(lines >> time && std::getline(lines, rest));
  EXPECT_NE(time.find('.'), std::string::npos) << time;
  EXPECT_GE(std::stod(time), 0.0);
  EXPECT_EQ(rest, " sleep 5");
  ASSERT_TRUE(lines >> time && std::getline(lines, rest));
  EXPECT_EQ(rest, " event 04 04 00 00");
}

// Each request starts an exchange that lasts until the next one; the pauses in between are its,
// and the listener's event lines fall among them wherever they were seen.
TEST(TraceTimeline, ExchangesRunFromRequestToRequestWithTheirPauses) {
  std::istringstream trace(
      "1.000 set 00 09 01 00 00 00 00 00 f5\n"
      "1.100 sleep 20\n"
      "1.600 event 04 04 00 00\n"
      "21.500 set 00 80 00 00 00 00 00 00 7f\n"
      "21.600 sleep 10\n"
      "31.700 get 00 00 01 09 00 00 00 00 00\n"
      "31.800 sleep 10\n"
      "42.000 set 00 8d 00 00 00 00 00 00 72\n"
      "42.100 get 00 00 00 00 00 00 00 00 00\n"
      "43.000 read 00 01 02\n"
      "50.000 event 00 00 70 00\n");
  const TraceTimeline timeline = ReadTraceTimeline(trace);
  ASSERT_EQ(timeline.exchanges.size(), 3u);
  const std::uint8_t commands[] = {0x09, 0x80, 0x8d};
  // An exchange ends where the next request starts: 21.5 - 1.0 = 20.5 and 42.0 - 21.5 = 20.5. The
  // last has no successor and ends at its own final step, the read at 43.0, giving 1.0; the event
  // at 50.0 does not lengthen it.
  const double took[] = {20.5, 20.5, 1.0};
  const long long pauses[] = {20, 20, 0};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(timeline.exchanges[i].command, commands[i]);
    // The durations are differences of decimal fractions, which binary floating point does not
    // hold exactly, hence the tolerance.
    EXPECT_NEAR(timeline.exchanges[i].tookMs, took[i], 1e-9) << i;
    EXPECT_EQ(timeline.exchanges[i].pausesMs, pauses[i]) << i;
  }
  ASSERT_EQ(timeline.events.size(), 2u);
  EXPECT_TRUE(timeline.events[0].IsAcknowledgement());
  EXPECT_DOUBLE_EQ(timeline.events[0].atMs, 1.6);
  EXPECT_FALSE(timeline.events[1].IsAcknowledgement());
}

TEST(RealPauser, SleepsAtLeastTheDuration) {
  RealPauser pauser;
  const auto start = std::chrono::steady_clock::now();
  pauser.Pause(2ms);
  pauser.Pause(0ms);
  // Only the lower bound is checked, since the system may wake a sleeping thread late.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 2ms);
}

}  // namespace
}  // namespace velmora

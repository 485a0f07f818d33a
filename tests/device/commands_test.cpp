// The command set on the wire: each command's requests, bulk reports and pauses, and what the
// reads store into the image.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/device/commands.h"
#include "core/device/feature_report.h"
#include "core/device/recording_pauser.h"
#include "wire_log.h"

namespace velmora {
namespace {

using test::SimLink;

// For runs of like lines, such as the eight bulk reports of a key table.
std::vector<std::string> Repeat(const std::string& line, int n) { return std::vector<std::string>(n, line); }

// Puts the parts one after another in the order given, so a case can mix exact lines with repeated
// ones.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// A bare tag ("get", "read", "write") stands for a line of that tag with any bytes.
void ExpectShape(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
  // The lengths are settled first because the loop indexes both lists. A mismatch prints all
  // recorded lines and leaves this function only, so the caller goes on with its next case.
  ASSERT_EQ(actual.size(), expected.size()) << testing::PrintToString(actual);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // An expected line without a space is a bare tag: "write" matches "write 00 01 02". A line
    // such as "sleep 10" has a space and must match completely, so pauses are always compared with
    // their length.
    if (expected[i].find(' ') == std::string::npos) {
      EXPECT_EQ(actual[i].substr(0, actual[i].find(' ')), expected[i]) << "line " << i;
    } else {
      EXPECT_EQ(actual[i], expected[i]) << "line " << i;
    }
  }
}

// Values chosen to be recognised on the wire: brightness 40 appears as 28 in hex, and speed 2
// appears as 08 because it is sent as 10 minus the value. The enable mask counts up from 1, so a
// shifted or missing byte shows at once.
DeviceImage SampleImage() {
  DeviceImage image;
  image.ReportRate() = 3;
  image.ResponseTime() = 5;
  image.LightEffect() = 3;
  image.LightSpeed() = 2;
  image.LightBrightness() = 40;
  image.LightReserved() = 0x11;
  image.LightDirection() = 2;
  image.GameMode() = 0;
  for (std::size_t i = 0; i < image_layout::kKeyEnableMaskSize; ++i) image.KeyEnableMask()[i] = i + 1;
  return image;
}

// One row of the table: the command to run on a connected link, and the lines it must leave in the
// wire log, in order.
struct WireCase {
  const char* name;
  std::function<void(FeatureChannel&, DeviceImage&)> run;
  std::vector<std::string> wire;
};

// The get of a key-table read fails, so its eight input reports stay unread; the next bulk read
// must take only its own report (not the key table's first block as the enable mask).
TEST(Commands, ABulkReadTakesOnlyItsOwnReportsAfterOneThatEndedEarly) {
  SimLink sim;
  sim.ConnectAndListen();
  auto memory = sim.keyboard.Memory();
  // A pattern that starts at 0x20, to tell the mask from the key-table block that may still be
  // waiting in the input queue.
  for (std::size_t i = 0; i < memory.keyEnableMask.size(); ++i) memory.keyEnableMask[i] = static_cast<std::uint8_t>(0x20 + i);
  sim.keyboard.SetMemory(memory);
  sim::SimulatedKeyboard::Faults faults;
  // One get fails and the fault is then used up, so the later reads in this test work normally.
  faults.failGets = 1;
  sim.keyboard.SetFaults(faults);

  DeviceImage image;
  EXPECT_FALSE(GetKeyTable(sim.link.Channel(), image));
  ASSERT_TRUE(GetKeyEnableMask(sim.link.Channel(), image));
  // Leftover key-table reports would end up here if the mask read did not get rid of them first.
  EXPECT_TRUE(std::ranges::equal(image.KeyEnableMask(), memory.keyEnableMask));
  // The queue must also be in order for the next long read: all eight blocks have to arrive from
  // the first one on.
  ASSERT_TRUE(GetKeyTable(sim.link.Channel(), image));
  EXPECT_TRUE(std::ranges::equal(image.KeyTable(), memory.keyTable));
}

TEST(Commands, EachCommandSendsItsRequestsReportsAndPauses) {
  // The one bulk report of the mask in full: a leading 00, the 21 mask bytes 01 to 15 in hex, then
  // 43 zeros at positions 22 to 64, which makes 65 bytes. The padding is compared as well, so
  // stale bytes after the mask would be noticed.
  const std::string maskWrite = "write 00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 10 11 12 13 14 15" +
                                [] {
                                  std::string zeros;
                                  for (int i = 22; i <= 64; ++i) zeros += " 00";
                                  return zeros;
                                }();
  // In each "set" line the second byte is the command and the last is the checksum, 0xFF minus the
  // low byte of the sum of the rest. For lighting phase 2 the sum 08+02+03+08+28+11+02 is 50 in
  // hex, which gives af. Pauses are part of the expectation, and their place between the lines
  // counts as much as their length.
  const std::vector<WireCase> cases = {
      {"GetFirmwareVersion", [](auto& c, auto&) { DeviceVersion v; GetFirmwareVersion(c, v); },
       {"set 00 80 00 00 00 00 00 00 7f", "sleep 10", "get", "sleep 10"}},
      {"GetReportRate", [](auto& c, auto& i) { GetReportRate(c, i); },
       {"set 00 81 00 00 00 00 00 00 7e", "sleep 10", "get", "sleep 10"}},
      {"SetReportRate", [](auto& c, auto& i) { SetReportRate(c, i); },
       {"set 00 01 03 00 00 00 00 00 fb", "sleep 10"}},  // checksum 0xfe - rate
      {"GetResponseTime", [](auto& c, auto& i) { GetResponseTime(c, i); },
       {"set 00 84 00 00 00 00 00 00 7b", "sleep 10", "get", "sleep 10"}},
      {"SetResponseTime", [](auto& c, auto& i) { SetResponseTime(c, i); },
       {"set 00 04 05 00 00 00 00 00 f6", "sleep 10"}},
      {"GetLighting", [](auto& c, auto& i) { GetLighting(c, i); },
       {"set 00 88 00 00 00 00 00 00 77", "sleep 10", "get"}},
      {"SetLighting phase 1 sends brightness 0", [](auto& c, auto& i) { SetLighting(c, i, LightingPhase::One); },
       {"set 00 08 01 03 08 00 11 02 d8", "sleep 10"}},
      {"SetLighting phase 2", [](auto& c, auto& i) { SetLighting(c, i, LightingPhase::Two); },
       {"set 00 08 02 03 08 28 11 02 af", "sleep 10"}},
      {"GetGameMode", [](auto& c, auto& i) { GetGameMode(c, i); },
       {"set 00 89 00 00 00 00 00 00 76", "sleep 5", "get"}},
      {"SetGameMode image", [](auto& c, auto& i) { SetGameMode(c, i, GameModeSource::Image); },
       {"set 00 09 00 00 00 00 00 00 f6", "sleep 20"}},
      {"SetGameMode constant", [](auto& c, auto& i) { SetGameMode(c, i, GameModeSource::ConstantOn); },
       {"set 00 09 01 00 00 00 00 00 f5", "sleep 20"}},
      {"GetKeyTable", [](auto& c, auto& i) { GetKeyTable(c, i); },
       Join({{"set 00 8d 00 00 00 00 00 00 72", "get"}, Repeat("read", 8)})},
      {"SetKeyTable", [](auto& c, auto& i) { SetKeyTable(c, i); },
       Join({{"set 00 0d 00 00 08 00 00 00 ea", "sleep 50"}, Repeat("write", 8), {"sleep 60"}})},
      {"GetKeyEnableMask", [](auto& c, auto& i) { GetKeyEnableMask(c, i); },
       {"set 00 8e 00 00 15 00 00 00 5c", "get", "read"}},
      {"SetKeyEnableMask", [](auto& c, auto& i) { SetKeyEnableMask(c, i); },
       {"set 00 0e 00 00 15 00 00 00 dc", "sleep 10", maskWrite}},
      {"GetMacroSlot 31", [](auto& c, auto& i) { GetMacroSlot(c, i, 31); },
       {"set 00 91 00 1f 00 00 00 00 4f", "get", "read", "read", "read"}},
      {"SetMacroSlot 3", [](auto& c, auto& i) { SetMacroSlot(c, 3, i.MacroSlot(3)); },
       {"set 00 11 00 03 03 00 00 00 e8", "sleep 1", "write", "sleep 0", "write", "sleep 0", "write"}},
      {"FactoryReset", [](auto& c, auto&) { FactoryReset(c); }, {"set 00 13 ff 00 00 00 00 00 ed", "sleep 300"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new keyboard and image for each case, since the commands change both and a later case must
    // not depend on an earlier one.
    SimLink sim;
    sim.link.Connect();
    // Connecting has traffic of its own; it is dropped so that the log holds just the command's
    // lines.
    sim.Forget();
    DeviceImage image = SampleImage();
    c.run(sim.link.Channel(), image);
    ExpectShape(sim.wire.Lines(), c.wire);
  }
}

TEST(Commands, ChecksumOfEveryRequestIsComplementOfItsSum) {
  // The command byte is 1, so the checksum is 0xFF - 1 - v, taken modulo 256. For v = 0xFF the sum
  // wraps from 0x100 to 0 and the checksum is 0xFF, the same as 0xFE - 0xFF cut to a byte.
  for (int v : {0, 1, 0x7F, 0xFE, 0xFF}) {
    const auto r = MakeRequest(command::kSetReportRate, {static_cast<std::uint8_t>(v)});
    EXPECT_EQ(r[8], static_cast<std::uint8_t>(0xFE - v)) << v;
    EXPECT_TRUE(HasValidChecksum(r));
  }
  EXPECT_EQ(MakeRequest(command::kGetFirmwareVersion)[8], 0x7F);
  // 0x13 + 0xFF is 0x112; its low byte 0x12 has the complement 0xED.
  EXPECT_EQ(MakeRequest(command::kFactoryReset, {0xFF})[8], 0xED);
}

TEST(Commands, LightingSpeedIsInvertedBothWays) {
  struct Case {
    std::uint8_t keyboardSpeed;
    std::uint8_t imageSpeed;
  };
  // The image holds 10 minus the keyboard's speed as an unsigned byte. A speed of 11 gives -1,
  // stored as 255, and on the way back 10 - 255 wraps to 11 again. An out-of-range speed is thus
  // neither clamped nor lost.
  for (const Case c : {Case{0, 10}, Case{11, 255}, Case{5, 5}, Case{10, 0}}) {
    SimLink sim;
    auto memory = sim.keyboard.Memory();
    memory.lightSpeed = c.keyboardSpeed;
    sim.keyboard.SetMemory(memory);
    sim.link.Connect();
    DeviceImage image;
    ASSERT_TRUE(GetLighting(sim.link.Channel(), image));
    EXPECT_EQ(image.LightSpeed(), c.imageSpeed) << int(c.keyboardSpeed);

    // And back: what was read is written as the keyboard held it.
    memory.lightSpeed = 77;
    // The keyboard's speed is first set to 77, which is in none of the cases, so the check below
    // can pass only if the write really arrived.
    sim.keyboard.SetMemory(memory);
    ASSERT_TRUE(SetLighting(sim.link.Channel(), image, LightingPhase::Two));
    EXPECT_EQ(sim.keyboard.Memory().lightSpeed, c.keyboardSpeed);
  }
}

// Writes each region from one image and reads them all into a fresh one. The final comparison
// covers the whole image, so a read that spills into a neighbouring region fails the test too.
TEST(Commands, WrittenRegionsReadBackUnchanged) {
  SimLink sim;
  sim.link.Connect();
  auto& channel = sim.link.Channel();
  DeviceImage written = SampleImage();
  written.GameMode() = 1;
  // The factor 7 makes neighbouring bytes differ, and blocks that arrive in the wrong order or
  // twice are likely to be seen.
  for (std::size_t i = 0; i < image_layout::kKeyTableSize; ++i) written.KeyTable()[i] = static_cast<std::uint8_t>(i * 7);
  for (std::size_t i = 0; i < image_layout::kMacroSlotSize; ++i) written.MacroSlot(9)[i] = static_cast<std::uint8_t>(i + 3);
  // 0x3F is the value that goes with a WinLock of 0. SetGameMode rewrites this byte from WinLock,
  // and GetKeyEnableMask derives WinLock from it, so another value here could make the two images
  // differ without any transfer error.
  written.KeyEnableMask()[1] = 0x3F;

  ASSERT_TRUE(SetReportRate(channel, written));
  ASSERT_TRUE(SetResponseTime(channel, written));
  // Phase two carries the real brightness; phase one sends 0 in its place and would not read back
  // equal.
  ASSERT_TRUE(SetLighting(channel, written, LightingPhase::Two));
  ASSERT_TRUE(SetGameMode(channel, written, GameModeSource::Image));
  ASSERT_TRUE(SetKeyTable(channel, written));
  ASSERT_TRUE(SetKeyEnableMask(channel, written));
  ASSERT_TRUE(SetMacroSlot(channel, 9, written.MacroSlot(9)));

  DeviceImage read;
  ASSERT_TRUE(GetReportRate(channel, read));
  ASSERT_TRUE(GetResponseTime(channel, read));
  ASSERT_TRUE(GetLighting(channel, read));
  ASSERT_TRUE(GetGameMode(channel, read));
  ASSERT_TRUE(GetKeyTable(channel, read));
  ASSERT_TRUE(GetKeyEnableMask(channel, read));
  ASSERT_TRUE(GetMacroSlot(channel, read, 9));
  EXPECT_EQ(read, written);
}

TEST(Commands, WinLockFollowsTheLeftWindowsKeyEnableBit) {
  // Bit 0 of mask byte 1 decides alone: clear in 0x3E and 0xFE means locked, set in 0x3F means not
  // locked. The high bits of 0xFE make no difference.
  for (auto [maskByte, winLock] : {std::pair{0x3E, 1}, std::pair{0x3F, 0}, std::pair{0xFE, 1}}) {
    SimLink sim;
    auto memory = sim.keyboard.Memory();
    memory.keyEnableMask[1] = static_cast<std::uint8_t>(maskByte);
    sim.keyboard.SetMemory(memory);
    sim.link.Connect();
    DeviceImage image;
    // A value the read never produces, so that a WinLock left untouched cannot pass for a result.
    image.WinLock() = 7;
    ASSERT_TRUE(GetKeyEnableMask(sim.link.Channel(), image));
    EXPECT_EQ(image.WinLock(), winLock) << maskByte;
  }
}

// Sending the game mode from the image also changes the image: mask byte 1 is rewritten to suit
// WinLock. Callers that send the mask as well therefore get a different byte depending on which
// command comes first.
TEST(Commands, SetGameModeWithTheImageValueAppliesTheWindowsKeyFixup) {
  SimLink sim;
  sim.link.Connect();
  DeviceImage image;
  image.KeyEnableMask()[1] = 0xFF;
  image.WinLock() = 1;
  SetGameMode(sim.link.Channel(), image, GameModeSource::ConstantOn);
  EXPECT_EQ(image.KeyEnableMask()[1], 0xFF);  // the constant form leaves the mask alone
  SetGameMode(sim.link.Channel(), image, GameModeSource::Image);
  // From 0xFF the result is 0x3E and not 0xFE, so the two high bits are cleared along with the
  // Windows key's bit.
  EXPECT_EQ(image.KeyEnableMask()[1], 0x3E);
  image.WinLock() = 0;
  SetGameMode(sim.link.Channel(), image, GameModeSource::Image);
  EXPECT_EQ(image.KeyEnableMask()[1], 0x3F);
}

TEST(Commands, LastMacroSlotReadStaysInsideTheSlotRegion) {
  SimLink sim;
  auto memory = sim.keyboard.Memory();
  memory.macroSlots[31].fill(0x5A);
  sim.keyboard.SetMemory(memory);
  sim.link.Connect();
  DeviceImage image;
  // Every byte gets a value that differs from the slot's 0x5A, so a single stray write anywhere in
  // the image can be found.
  image.bytes.fill(0xAA);
  ASSERT_TRUE(GetMacroSlot(sim.link.Channel(), image, 31));
  const std::size_t start = image_layout::kMacroSlots + 31 * image_layout::kMacroSlotSize;
  // Slot 31 is the last, and bytes written past its end would land in whatever follows the slot
  // region. Both the slot's own bytes and all others are checked.
  for (std::size_t i = 0; i < image.bytes.size(); ++i) {
    const bool inSlot = i >= start && i < start + image_layout::kMacroSlotSize;
    ASSERT_EQ(image.bytes[i], inSlot ? 0x5A : 0xAA) << i;
  }
  // Slots are numbered 0 to 31, so 32 must be refused and not computed into an offset beyond the
  // region.
  EXPECT_FALSE(GetMacroSlot(sim.link.Channel(), image, 32));
}

// A device that scribbles over every buffer it is given: a get fails (but the key table's, whose
// reply is ignored), and the third input report of a run fails.
class ScribblingDevice final : public HidDevice {
 public:
  bool SendFeatureReport(const FeatureReport& request) override {
    // Byte 0 of a request is the leading 00, and the command follows it. It is remembered because
    // the get that comes next does not say which command it answers.
    command_ = request[1];
    return true;
  }
  bool GetFeatureReport(FeatureReport& reply) override {
    // The buffer is spoiled before the failure is reported. A command that stored the reply
    // without looking at the result would put 0xEE into the image.
    reply.fill(0xEE);
    // The key table's get succeeds so that the command goes on to its input reports, where the
    // failure is meant to happen.
    return command_ == command::kGetKeyTable;
  }
  bool Write(const BulkReport&) override { return true; }
  bool Read(BulkReport& report) override {
    report.fill(0xEE);
    // The counter is compared before it goes up: the calls see 0, 1 and 2, so two succeed and the
    // third fails. It is never reset, and later reads fail as well.
    return reads_++ < 2;  // the third input report of a run fails
  }
  EventRead ReadEvent(EventReport&, std::chrono::milliseconds) override { return {}; }

 private:
  int reads_ = 0;
  std::uint8_t command_ = 0;
};

// Reports success for everything but leaves each buffer as it was handed over, so a caller can
// notice the missing reply by its content alone.
class NoReplyDevice final : public HidDevice {
 public:
  bool SendFeatureReport(const FeatureReport&) override { return true; }
  bool GetFeatureReport(FeatureReport&) override { return true; }  // fills nothing
  bool Write(const BulkReport&) override { return true; }
  bool Read(BulkReport&) override { return true; }
  EventRead ReadEvent(EventReport&, std::chrono::milliseconds) override { return {}; }
};

TEST(Commands, AFailedReadLeavesTheImageAsItWas) {
  // The pauser is declared before the channel that uses it, and so is destroyed after it.
  RecordingPauser pauser;
  FeatureChannel channel(pauser);
  channel.Attach(std::make_unique<ScribblingDevice>());
  DeviceImage image = SampleImage();
  const DeviceImage before = image;
  EXPECT_FALSE(GetLighting(channel, image));
  EXPECT_FALSE(GetReportRate(channel, image));
  // Blocks must be collected outside the image until the last one is in; storing them as they come
  // would leave two spoiled blocks behind.
  EXPECT_FALSE(GetKeyTable(channel, image));  // two input reports came, the third failed
  EXPECT_EQ(image, before);
}

// The keyboard always fills in its reply: one of nothing but zeros was never given, and counts as
// not answered. The exchange is repeated once (with its pauses), then the read fails unstored.
TEST(Commands, AReplyThatFillsNothingIsAskedOnceMoreThenFails) {
  RecordingPauser pauser;
  FeatureChannel channel(pauser);
  channel.Attach(std::make_unique<NoReplyDevice>());
  DeviceImage image = SampleImage();
  const DeviceImage before = image;
  EXPECT_FALSE(GetLighting(channel, image));
  EXPECT_FALSE(GetResponseTime(channel, image));
  EXPECT_EQ(image, before);
  // Values that are not zero, so that an empty reply stored as version 0 would be seen.
  DeviceVersion version{3, 4};
  EXPECT_FALSE(GetFirmwareVersion(channel, version));
  EXPECT_EQ(version.major, 3);
  // Each exchange twice: the lighting's one pause, the response time's and the version's two.
  EXPECT_EQ(pauser.Pauses().size(), 2u * (1 + 2 + 2));
}

// No device is attached to the channel. The commands must fail before their first pause, since
// waiting for a keyboard that is not there would only cost time: the key table alone would pause
// for 50 and 60 ms, the factory reset for 300.
TEST(Commands, WithoutTheConfigurationInterfaceNothingIsSentOrPaused) {
  RecordingPauser pauser;
  FeatureChannel channel(pauser);
  DeviceImage image = SampleImage();
  const DeviceImage before = image;
  EXPECT_FALSE(SetKeyTable(channel, image));
  EXPECT_FALSE(GetKeyTable(channel, image));
  EXPECT_FALSE(FactoryReset(channel));
  EXPECT_EQ(image, before);
  EXPECT_TRUE(pauser.Pauses().empty());
}

}  // namespace
}  // namespace velmora

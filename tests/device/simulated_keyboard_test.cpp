// The simulated keyboard itself: plugging, key presses, its firmware's handling of odd requests,
// and its memory file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/device/commands.h"
#include "core/device/feature_report.h"
#include "core/device/recording_pauser.h"
#include "core/model/key_tables.h"
#include "core/sim/firmware_model.h"
#include "core/sim/sim_memory_file.h"
#include "core/sim/simulated_device_watcher.h"
#include "core/sim/simulated_keyboard.h"

namespace velmora::sim {
namespace {

using namespace std::chrono_literals;

// Memory in which each scalar field has its own value, 3 to 12, so that two swapped fields show up
// in a comparison. Key table bytes less than 256 apart differ, and each macro slot is filled with
// its number plus one (slot 5 holds 6s), so shifted data shows up too.
KeyboardMemory Patterned() {
  KeyboardMemory m;
  m.versionMajor = 3;
  m.versionMinor = 4;
  m.reportRate = 5;
  m.responseTime = 6;
  m.lightEffect = 7;
  m.lightSpeed = 8;
  m.lightBrightness = 9;
  m.lightReserved = 10;
  m.lightDirection = 11;
  m.gameMode = 12;
  for (std::size_t i = 0; i < m.keyTable.size(); ++i) m.keyTable[i] = static_cast<std::uint8_t>(i * 3 + 1);
  for (std::size_t i = 0; i < m.keyEnableMask.size(); ++i) m.keyEnableMask[i] = static_cast<std::uint8_t>(0xA0 + i);
  for (std::size_t s = 0; s < m.macroSlots.size(); ++s) m.macroSlots[s].fill(static_cast<std::uint8_t>(s + 1));
  return m;
}

// Removes what an earlier run may have left, so a test starts with no file under that name.
std::filesystem::path TempFile(const std::string& name) {
  auto file = std::filesystem::path(testing::TempDir()) / name;
  std::filesystem::remove(file);
  return file;
}

TEST(SimulatedKeyboard, ANewKeyboardHasFactoryMemoryAndTheExpectedFirmware) {
  SimulatedKeyboard keyboard;
  const auto memory = keyboard.Memory();
  EXPECT_EQ(memory, FactoryMemory());
  EXPECT_EQ(memory.versionMajor, 1);
  EXPECT_EQ(memory.versionMinor, 9);
  keyboard.SetFirmwareVersion(1, 3);
  // Asks the keyboard again, because the copy taken above does not follow later changes.
  EXPECT_EQ(keyboard.Memory().versionMinor, 3);
  // Factory key table: Esc at entry 5 is the usage 0x29; entries 126 and 127 are zero.
  EXPECT_EQ(memory.keyTable[kKeys[0].entryOffset + 2], 0x29);
  // Entries are four bytes long, so entry 126 starts at byte 504.
  EXPECT_EQ(memory.keyTable[504], 0);
}

TEST(SimulatedKeyboard, AfterAnUnplugOldInterfacesStayDeadAndNewOnesWork) {
  SimulatedKeyboard keyboard;
  auto config = keyboard.Open(SimulatedKeyboard::kConfigurationPath);
  auto events = keyboard.Open(SimulatedKeyboard::kEventPath);
  ASSERT_TRUE(config && events);
  EXPECT_EQ(keyboard.Open("sim:velmora/9"), nullptr);
  const auto request = MakeRequest(command::kGetReportRate);
  EXPECT_TRUE(config->SendFeatureReport(request));

  keyboard.Unplug();
  EXPECT_FALSE(config->SendFeatureReport(request));
  EventReport report{};
  // A read on a dead interface fails; it does not report a time-out, which would look like a quiet
  // keyboard.
  EXPECT_EQ(events->ReadEvent(report, 1s).status, EventRead::Status::Failed);
  EXPECT_EQ(keyboard.Open(SimulatedKeyboard::kConfigurationPath), nullptr);

  keyboard.Plug();
  // A handle belongs to the plug-in during which it was opened. Plugging in again does not bring
  // it back, so callers must open a new one.
  EXPECT_FALSE(config->SendFeatureReport(request)) << "a handle from before the unplug";
  auto reopened = keyboard.Open(SimulatedKeyboard::kConfigurationPath);
  ASSERT_NE(reopened, nullptr);
  EXPECT_TRUE(reopened->SendFeatureReport(request));
}

// PressKey returns whether an event was sent, and the event interface must agree with it. Both the
// entry's kind and the key's enable bit decide: the same host event entry on key 42 sends its code
// when enabled and nothing when disabled.
TEST(SimulatedKeyboard, OnlyAnEnabledHostEventKeySendsItsEventByte) {
  struct Case {
    const char* name;
    std::size_t key;
    KeyEntry entry;
    bool enabled;
    std::optional<std::uint8_t> code;
  };
  const std::vector<Case> cases = {
      {"host event", 42, {10, 0, kKeys[42].defaultVk, 0}, true, kKeys[42].defaultVk},
      {"disabled host event", 42, {10, 0, kKeys[42].defaultVk, 0}, false, std::nullopt},
      {"plain key", 42, {0, 0, 0x14, 0}, true, std::nullopt},
      {"macro key", 42, {4, 1, 2, 0}, true, std::nullopt},
      {"no such key", 108, {10, 0, 1, 0}, true, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedKeyboard keyboard;
    auto memory = keyboard.Memory();
    // Key 108 is past the end of kKeys, so there is no entry or enable bit to set up for it; only
    // PressKey gets to see that number.
    if (c.key < kKeyCount) {
      std::ranges::copy(c.entry, memory.keyTable.begin() + kKeys[c.key].entryOffset);
      const auto bit = EnableBitOf(c.key);
      if (!c.enabled) memory.keyEnableMask[bit.byte] &= ~(1u << bit.bit);
    }
    keyboard.SetMemory(memory);
    auto events = keyboard.Open(SimulatedKeyboard::kEventPath);
    EXPECT_EQ(keyboard.PressKey(c.key), c.code.has_value());
    EventReport report{};
    // No wait is needed, since PressKey has queued the report by the time it returns.
    const auto read = events->ReadEvent(report, 0ms);
    if (c.code) {
      ASSERT_EQ(read.status, EventRead::Status::Report);
      // Kind 0 in byte 1 marks a key event; an acknowledgement has 4 there.
      EXPECT_EQ(report, (EventReport{4, 0, *c.code, 0}));
    } else {
      EXPECT_EQ(read.status, EventRead::Status::TimedOut);
    }
  }
}

TEST(SimulatedKeyboard, ShortEventReportsLeaveTheRestOfTheBuffer) {
  SimulatedKeyboard keyboard;
  SimulatedKeyboard::Faults faults;
  faults.eventReportLength = 2;
  keyboard.SetFaults(faults);
  auto config = keyboard.Open(SimulatedKeyboard::kConfigurationPath);
  auto events = keyboard.Open(SimulatedKeyboard::kEventPath);
  ASSERT_TRUE(config->SendFeatureReport(MakeRequest(command::kSetReportRate, {2})));
  // The filler shows which bytes the read wrote: with a report length of 2, the last two must
  // still be 0xEE.
  EventReport report = {0xEE, 0xEE, 0xEE, 0xEE};
  const auto read = events->ReadEvent(report, 1s);
  EXPECT_EQ(read.length, 2u);
  EXPECT_EQ(report, (EventReport{4, 4, 0xEE, 0xEE}));
}

TEST(SimulatedKeyboard, ALateAcknowledgementArrivesAfterItsDelay) {
  SimulatedKeyboard keyboard;
  SimulatedKeyboard::Faults faults;
  faults.ackDelay = 30ms;
  keyboard.SetFaults(faults);
  auto config = keyboard.Open(SimulatedKeyboard::kConfigurationPath);
  auto events = keyboard.Open(SimulatedKeyboard::kEventPath);
  // The write itself succeeds at once; the delay applies to its acknowledgement only.
  ASSERT_TRUE(config->SendFeatureReport(MakeRequest(command::kSetReportRate, {2})));
  EventReport report{};
  // A zero wait ends before the 30 ms delay has passed, and the report must stay pending for the
  // next read.
  EXPECT_EQ(events->ReadEvent(report, 0ms).status, EventRead::Status::TimedOut);
  EXPECT_EQ(events->ReadEvent(report, 5s).status, EventRead::Status::Report);
}

TEST(FirmwareModel, IgnoresARequestWithABadChecksum) {
  FirmwareModel firmware;
  auto request = MakeRequest(command::kSetReportRate, {3});
  // Flips one bit after MakeRequest has put in the checksum, so the two no longer match.
  request[8] ^= 0x01;
  const auto outcome = firmware.Request(request);
  EXPECT_FALSE(outcome.accepted);
  EXPECT_FALSE(outcome.acknowledge);
  EXPECT_EQ(firmware.memory(), FactoryMemory());
}

TEST(FirmwareModel, AcknowledgesABulkWriteOnlyWhenItsLastBlockArrived) {
  FirmwareModel firmware;
  // The arguments name slot 5 and three blocks, so the first two blocks below are not acknowledged
  // and the third is.
  EXPECT_FALSE(firmware.Request(MakeRequest(command::kSetMacroSlot, {0, 5, 3})).acknowledge);
  BulkReport block{};
  block.fill(0x77);
  // Byte 0 is not data: it is 0 here, yet the slot ends up holding nothing but 0x77.
  block[0] = 0;
  EXPECT_FALSE(firmware.Output(block).acknowledge);
  EXPECT_FALSE(firmware.Output(block).acknowledge);
  EXPECT_TRUE(firmware.Output(block).acknowledge);
  MacroSlotBytes written;
  written.fill(0x77);
  EXPECT_EQ(firmware.memory().macroSlots[5], written);

  // A new request ends an unfinished run: its missing blocks never complete it.
  firmware.Request(MakeRequest(command::kSetKeyTable, {0, 0, 8}));
  firmware.Output(block);
  firmware.Request(MakeRequest(command::kGetReportRate));
  // The key table write announced eight blocks and got one. Seven more would make up the eight if
  // the request in between had not ended the run.
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(firmware.Output(block).acknowledge);
}

// As on hardware, input reports already sent wait in the host's buffer until read or dropped:
// a new request does not take them back.
TEST(FirmwareModel, UnreadInputReportsOutliveTheNextRequest) {
  FirmwareModel firmware(Patterned());
  firmware.Request(MakeRequest(command::kGetKeyTable));
  firmware.Request(MakeRequest(command::kGetKeyEnableMask, {0, 0, 0x15}));
  BulkReport report{};
  ASSERT_TRUE(firmware.Input(report));
  EXPECT_TRUE(std::equal(report.begin() + 1, report.end(), firmware.memory().keyTable.begin()));
  // The key table is sent in eight reports and the mask in one. One of the eight has been read, so
  // seven and one are left.
  EXPECT_EQ(firmware.DiscardInputs(), 7u + 1u);
  EXPECT_FALSE(firmware.Input(report));
}

TEST(FirmwareModel, FactoryResetRestoresEverythingButTheFirmwareVersion) {
  FirmwareModel firmware(Patterned());
  const auto outcome = firmware.Request(MakeRequest(command::kFactoryReset, {0xFF}));
  EXPECT_TRUE(outcome.acknowledge);
  // The version stays at the 3.4 of Patterned, while the factory memory would bring 1.9.
  KeyboardMemory expected = FactoryMemory();
  expected.versionMajor = 3;
  expected.versionMinor = 4;
  EXPECT_EQ(firmware.memory(), expected);
}

TEST(MemoryFile, RoundTripsEveryField) {
  const auto file = TempFile("velmora_sim_memory.bin");
  ASSERT_TRUE(SaveMemoryFile(file, Patterned()));
  EXPECT_EQ(std::filesystem::file_size(file), memory_file_layout::kSize);
  EXPECT_EQ(LoadMemoryFile(file), Patterned());
  std::filesystem::remove(file);
}

TEST(MemoryFile, RejectsWhatIsNotAMemoryFile) {
  auto bytes = EncodeMemory(Patterned());
  EXPECT_TRUE(DecodeMemory(bytes));
  // One byte short is enough to be refused; a partial memory is never filled up with defaults.
  EXPECT_FALSE(DecodeMemory(std::span(bytes).first(bytes.size() - 1)));
  bytes[0] = 'X';
  EXPECT_FALSE(DecodeMemory(bytes));
  // A missing file gives no memory, not the factory one, so the caller can tell the two apart.
  EXPECT_FALSE(LoadMemoryFile(TempFile("velmora_sim_missing.bin")));
}

TEST(SimulatedKeyboard, APersistedKeyboardSurvivesIntoTheNextRun) {
  const auto file = TempFile("velmora_sim_persist.bin");
  {
    SimulatedKeyboard keyboard;
    ASSERT_TRUE(keyboard.PersistTo(file));  // a new file, with the factory memory
    keyboard.SetFirmwareVersion(1, 2);
    RecordingPauser pauser;
    FeatureChannel channel(pauser);
    channel.Attach(keyboard.Open(SimulatedKeyboard::kConfigurationPath));
    DeviceImage image;
    image.ResponseTime() = 8;
    // Changes the value through a request, as the host does. Nothing here saves explicitly: the
    // change must have reached the file by the time the keyboard goes out of scope.
    ASSERT_TRUE(SetResponseTime(channel, image));
  }
  SimulatedKeyboard next;
  // On a file that already exists PersistTo takes over its contents, which is where the 8 and the
  // version 1.2 come from.
  ASSERT_TRUE(next.PersistTo(file));
  EXPECT_EQ(next.Memory().responseTime, 8);
  EXPECT_EQ(next.Memory().versionMinor, 2);

  SimulatedKeyboard other;
  EXPECT_TRUE(other.LoadFromFile(file));
  // LoadFromFile must give the same memory as PersistTo did from the same file.
  EXPECT_EQ(other.Memory(), next.Memory());
  std::filesystem::remove(file);
}

TEST(SimulatedDeviceWatcher, ReportsPlugAndUnplugUntilStopped) {
  SimulatedKeyboard keyboard;
  SimulatedDeviceWatcher watcher(keyboard);
  std::vector<std::string> seen;
  // The callbacks append to a plain vector without a lock, so it is looked at only after Stop.
  ASSERT_TRUE(watcher.Start({[&] { seen.push_back("arrival"); }, [&] { seen.push_back("removal"); }}));
  keyboard.Unplug();
  keyboard.Unplug();  // already out: no second removal
  keyboard.Plug();
  watcher.Stop();
  keyboard.Unplug();
  // Three calls to Unplug give one removal: the second finds the keyboard already out, and the
  // third comes after Stop.
  EXPECT_EQ(seen, (std::vector<std::string>{"removal", "arrival"}));
}

}  // namespace
}  // namespace velmora::sim

// The read-all, write-changes and factory-reset sequences against the simulated keyboard, with the
// listener delivering acknowledgements and every pause recorded instead of slept.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/device/commands.h"
#include "core/device/link_commands.h"
#include "core/device/sync.h"
#include "core/keymap/saved_assignments.h"
#include "core/macro/macro_slots.h"
#include "core/model/data_files.h"
#include "core/model/key_tables.h"
#include "wire_log.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

class SyncTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::path(testing::TempDir()) /
              ("velmora_sync_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    sim_.ConnectAndListen();
    // Host and keyboard in step, as after the start-up read.
    ASSERT_TRUE(ReadAll(sim_.link, config_.image));
    config_.TakeSyncedCopies();
    sim_.Forget();
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  WriteResult Write() { return WriteAll(sim_.link, config_.image, config_.syncedImage); }
  // The requests sent and the acknowledgements seen, in wire order ("ack" for an acknowledgement).
  Strings RequestsAndAcks() const {
    Strings out;
    for (const auto& line : sim_.wire.Lines()) {
      if (line.rfind("set ", 0) == 0) out.push_back(test::CommandOf(line));
      if (line == "event 04 04 00 00") out.push_back("ack");
    }
    return out;
  }
  void ChangeOneKey() { KeyEntryOf(config_.image, 63)[2] ^= 0x01; }

  test::SimLink sim_;
  Configuration config_;
  std::filesystem::path folder_;
};

TEST_F(SyncTest, StartupReadMovesEveryRegionWithItsPausesAndHandsOverOnce) {
  test::SimLink sim;
  Configuration config;
  config.image.bytes[3] = 0x42;  // a reserved byte from keymap.bin: the keyboard does not report it
  config.expectedVersion = {1, 9};
  sim.keyboard.SetFirmwareVersion(1, 9);

  ConnectAtStartup(sim.link, config, sim.ui);
  bool handled = false;
  ASSERT_TRUE(sim.ui.ProcessOne(
      [&](const UiEvent& event) {
        ASSERT_EQ(event.kind, UiEvent::Kind::ConfigurationRead);
        // What the start-up read spent, before the hand-over's own exchange.
        EXPECT_EQ(sim.wire.Count("read"), 8u + 1u + 96u);
        EXPECT_EQ(sim.pauses.Total(), 95ms);
        EXPECT_EQ(std::ranges::count(sim.pauses.Pauses(), 0ms), 32);
        InstallStartupRead(config, *event.read);
        const auto outcome = HandleDeviceSynced(sim.link, config, folder_, SyncedSource::KeyboardRead);
        EXPECT_TRUE(outcome.keymapSaved);
        EXPECT_FALSE(outcome.offerFirmwareUpdate);
        handled = true;
      },
      5s));
  ASSERT_TRUE(handled);
  EXPECT_EQ(config.image.bytes[3], 0x42);
  EXPECT_EQ(config.image.GameMode(), 1);  // every full read first turns game mode on
  EXPECT_TRUE(std::ranges::equal(config.image.KeyTable(), sim.keyboard.Memory().keyTable));
  EXPECT_EQ(config.syncedImage, config.image);
  EXPECT_EQ(config.deviceVersion.major, 1);
  EXPECT_EQ(config.deviceVersion.minor, 9);
  EXPECT_EQ(sim.Commands().front(), "09");
  EXPECT_EQ(sim.Commands().back(), "88");  // the hand-over reads the lighting once more
  EXPECT_TRUE(std::filesystem::exists(folder_ / kKeymapFileName));
  EXPECT_FALSE(sim.link.StartReadAllWorker(config.image, sim.ui)) << "the start-up read runs once";
}

TEST_F(SyncTest, ApplyWithNoChangeSendsNothing) {
  EXPECT_EQ(Write(), WriteResult::NothingChanged);
  EXPECT_TRUE(sim_.wire.Lines().empty());
}

TEST_F(SyncTest, WindowsKeyLockAloneSendsLightingMaskLighting) {
  config_.image.WinLock() = 1;
  EXPECT_EQ(Write(), WriteResult::Written);
  EXPECT_EQ(sim_.Commands(), (Strings{"08", "0e", "08"}));
  EXPECT_EQ(sim_.keyboard.Memory().keyEnableMask[1], 0x3E);
  EXPECT_EQ(config_.syncedImage, config_.image);

  sim_.Forget();
  config_.image.WinLock() = 0;
  EXPECT_EQ(Write(), WriteResult::Written);
  EXPECT_EQ(sim_.Commands(), (Strings{"08", "0e", "08"}));
  EXPECT_EQ(sim_.keyboard.Memory().keyEnableMask[1], 0x3F);
}

TEST_F(SyncTest, ChangedRegionsGoOutInOrderEachAfterItsAcknowledgement) {
  config_.image.MacroSlot(17)[0] = 0x11;
  config_.image.MacroSlot(3)[5] = 0x33;
  config_.image.GameMode() = 0;
  config_.image.ReportRate() = 2;
  config_.image.ResponseTime() = 7;
  ChangeOneKey();
  config_.image.LightBrightness() = 9;
  ASSERT_EQ(Write(), WriteResult::Written);

  Strings wire = RequestsAndAcks();
  ASSERT_FALSE(wire.empty());
  if (wire.back() == "ack") wire.pop_back();  // phase 2 is not waited for; its ack may trail
  EXPECT_EQ(wire, (Strings{"08", "ack", "09", "ack", "01", "ack", "04", "ack", "0d", "ack", "11", "ack", "11",
                           "ack", "08"}));
  const auto slotRequests = sim_.wire.Tagged("set 00 11");
  ASSERT_EQ(slotRequests.size(), 2u);
  EXPECT_EQ(slotRequests[0].substr(13, 2), "03");
  EXPECT_EQ(slotRequests[1].substr(13, 2), "11");  // slot 17
  const auto memory = sim_.keyboard.Memory();
  EXPECT_EQ(memory.macroSlots[3][5], 0x33);
  EXPECT_EQ(memory.macroSlots[17][0], 0x11);
  EXPECT_EQ(memory.lightBrightness, 9);
  EXPECT_EQ(memory.gameMode, 0);
  EXPECT_EQ(config_.syncedImage, config_.image);
}

TEST_F(SyncTest, ApplySendsExactlyTheChangedRegions) {
  struct Case {
    const char* name;
    std::function<void(DeviceImage&)> edit;
    Strings commands;
  };
  const std::vector<Case> cases = {
      {"macro slots 17 and 3", [](auto& i) { i.MacroSlot(17)[1] = 1; i.MacroSlot(3)[191] = 1; },
       {"08", "11", "11", "08"}},
      {"brightness", [](auto& i) { i.LightBrightness() = 3; }, {"08", "08"}},
      {"direction", [](auto& i) { i.LightDirection() = 4; }, {"08", "08"}},
      {"report rate", [](auto& i) { i.ReportRate() = 3; }, {"08", "01", "08"}},
      {"game mode", [](auto& i) { i.GameMode() = 0; }, {"08", "09", "08"}},
      {"a disabled key", [](auto& i) { SetKeyEnabled(i, 63, false); }, {"08", "0e", "08"}},
      {"key table entry 127, which no key uses", [](auto& i) { i.KeyTable()[511] = 9; }, {"08", "0d", "08"}},
      {"a reserved byte only", [](auto& i) { i.bytes[5] = 1; }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.edit(config_.image);
    EXPECT_NE(Write(), WriteResult::Failed);
    EXPECT_EQ(sim_.Commands(), c.commands);
    EXPECT_EQ(config_.syncedImage.bytes == config_.image.bytes, !c.commands.empty());
    config_.TakeSyncedCopies();
    sim_.Forget();
  }
}

TEST_F(SyncTest, LightingChangeAloneSendsBothPhases) {
  config_.image.LightBrightness() = 12;
  ASSERT_EQ(Write(), WriteResult::Written);
  EXPECT_EQ(sim_.Commands(), (Strings{"08", "08"}));
  const auto sets = sim_.wire.Tagged("set");
  EXPECT_EQ(sets[0].substr(19, 2), "00");  // brightness in phase 1
  EXPECT_EQ(sets[1].substr(19, 2), "0c");
}

// Unplugging in the middle of an apply, once inside a bulk run and once before an acknowledgement.
struct UnplugCase {
  const char* name;
  int unplugAfterRequests;
};

class UnplugDuringApply : public SyncTest, public testing::WithParamInterface<UnplugCase> {};

TEST_P(UnplugDuringApply, FailsWithinTheBoundKeepsTheSyncedCopyAndTheNextApplyResends) {
  sim_.link.SetAckTimeout(50ms);
  ChangeOneKey();
  const DeviceImage synced = config_.syncedImage;
  const auto firstAttempt = [&] {
    sim::SimulatedKeyboard::Faults faults;
    faults.unplugAfterRequests = GetParam().unplugAfterRequests;
    sim_.keyboard.SetFaults(faults);
    const auto start = Clock::now();
    const auto outcome = ApplyConfiguration(sim_.link, config_, folder_);
    EXPECT_LT(Clock::now() - start, 2s);
    return outcome;
  }();
  EXPECT_FALSE(firstAttempt.Applied());
  EXPECT_FALSE(firstAttempt.keymapSaved);
  // The key table was not acknowledged, so it is not claimed (the first lighting command may be).
  EXPECT_TRUE(std::ranges::equal(config_.syncedImage.KeyTable(), synced.KeyTable()));
  EXPECT_FALSE(std::filesystem::exists(folder_ / kKeymapFileName));

  // Plugged in again and reconnected: the same regions go out.
  sim_.link.Disconnect();
  sim_.keyboard.Plug();
  sim_.link.Connect();
  sim_.link.StartListener(sim_.ui);
  sim_.Forget();
  // This apply is meant to succeed: the whole acknowledgement wait, so that a busy machine that
  // runs the listener late does not fail it.
  sim_.link.SetAckTimeout(DeviceLink::kDefaultAckTimeout);
  const auto second = ApplyConfiguration(sim_.link, config_, folder_);
  EXPECT_TRUE(second.Applied());
  EXPECT_TRUE(second.keymapSaved);
  EXPECT_EQ(sim_.Commands(), (Strings{"08", "0d", "08"}));
  EXPECT_EQ(config_.syncedImage, config_.image);
  EXPECT_TRUE(std::ranges::equal(sim_.keyboard.Memory().keyTable, config_.image.KeyTable()));
}

INSTANTIATE_TEST_SUITE_P(Sync, UnplugDuringApply,
                         testing::Values(UnplugCase{"BeforeTheFirstAcknowledgement", 1},
                                         UnplugCase{"InsideTheKeyTableRun", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Acknowledgements that come late, never, or behind a key event.
struct AckCase {
  const char* name;
  sim::SimulatedKeyboard::Faults faults;
  WriteResult expected;
};

class AcknowledgementFaults : public SyncTest, public testing::WithParamInterface<AckCase> {};

TEST_P(AcknowledgementFaults, DecideWhetherTheApplyHolds) {
  sim_.link.SetAckTimeout(GetParam().expected == WriteResult::Failed ? 50ms : 2s);
  sim_.keyboard.SetFaults(GetParam().faults);
  ChangeOneKey();
  const DeviceImage synced = config_.syncedImage;
  const WriteResult result = Write();
  EXPECT_EQ(result, GetParam().expected);
  EXPECT_EQ(config_.syncedImage, result == WriteResult::Written ? config_.image : synced);
}

sim::SimulatedKeyboard::Faults Faults(std::function<void(sim::SimulatedKeyboard::Faults&)> set) {
  sim::SimulatedKeyboard::Faults f;
  set(f);
  return f;
}

INSTANTIATE_TEST_SUITE_P(
    Sync, AcknowledgementFaults,
    testing::Values(AckCase{"NeverAcknowledged", Faults([](auto& f) { f.noAck = true; }), WriteResult::Failed},
                    AckCase{"LateButInTime", Faults([](auto& f) { f.ackDelay = 20ms; }), WriteResult::Written},
                    AckCase{"KeyEventFirst", Faults([](auto& f) { f.keyEventBeforeAck = 0x70; }),
                            WriteResult::Written},
                    AckCase{"RequestGarbled", Faults([](auto& f) { f.corruptRequests = 1; }), WriteResult::Failed},
                    AckCase{"ShortReports", Faults([](auto& f) { f.eventReportLength = 2; }), WriteResult::Written},
                    AckCase{"ReportsWithoutTheirKind", Faults([](auto& f) { f.eventReportLength = 1; }),
                            WriteResult::Failed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SyncTest, KeyEventsDuringAnApplyAreQueuedForTheUiNotWaitedFor) {
  sim::SimulatedKeyboard::Faults faults;
  faults.keyEventBeforeAck = 0x70;
  sim_.keyboard.SetFaults(faults);
  config_.image.WinLock() = 1;
  ASSERT_EQ(Write(), WriteResult::Written);  // the UI queue is not being served meanwhile
  std::vector<std::uint8_t> codes;
  sim_.ui.ProcessOne([&](const UiEvent& e) { codes.push_back(e.code); }, 1s);
  sim_.ui.ProcessPending([&](const UiEvent& e) { codes.push_back(e.code); });
  ASSERT_GE(codes.size(), 2u);
  EXPECT_EQ(codes[0], 0x70);
}

TEST_F(SyncTest, WithoutAListenerNothingIsSent) {
  sim_.link.StopListener();
  ChangeOneKey();
  EXPECT_EQ(Write(), WriteResult::Failed);
  EXPECT_TRUE(sim_.wire.Tagged("set").empty());
}

TEST_F(SyncTest, ReadAllKeepsTheSyncedCopySoTheNextApplySendsWhatTheKeyboardChanged) {
  auto memory = sim_.keyboard.Memory();
  memory.responseTime = 9;
  sim_.keyboard.SetMemory(memory);
  const DeviceImage synced = config_.syncedImage;
  ASSERT_TRUE(ReadAll(sim_.link, config_.image));
  EXPECT_EQ(config_.syncedImage, synced);
  EXPECT_EQ(config_.image.ResponseTime(), 9);
  EXPECT_EQ(sim_.pauses.Total(), 20ms + 10ms + 10ms + 5ms + 20ms + 20ms);
  EXPECT_EQ(sim_.wire.Count("read"), 8u + 1u + 96u);

  sim_.Forget();
  ASSERT_EQ(Write(), WriteResult::Written);
  EXPECT_EQ(sim_.Commands(), (Strings{"08", "04", "08"}));
}

TEST_F(SyncTest, FactoryResetRestoresBothSidesAndSavesTheKeymap) {
  ChangeOneKey();
  config_.image.MacroSlot(0)[0] = 1;
  ASSERT_EQ(Write(), WriteResult::Written);
  config_.table[5].kind() = static_cast<std::uint8_t>(ActionKind::OpenFolder);
  config_.image.KeyEnableMask()[4] = 0;
  sim_.Forget();

  const auto outcome = RestoreFactoryConfiguration(sim_.link, config_, folder_);
  EXPECT_EQ(outcome.result, FactoryResetResult::Done);
  EXPECT_TRUE(outcome.keymapSaved);
  const auto pauses = sim_.pauses.Pauses();
  ASSERT_GE(pauses.size(), 5u);
  const Strings commands = sim_.Commands();
  ASSERT_GE(commands.size(), 4u);
  EXPECT_EQ(Strings(commands.begin(), commands.begin() + 4), (Strings{"13", "09", "09", "09"}));
  EXPECT_EQ(std::vector(pauses.begin(), pauses.begin() + 5), (std::vector{300ms, 20ms, 300ms, 20ms, 300ms}));

  const auto factory = sim::FactoryMemory();
  EXPECT_TRUE(std::ranges::equal(config_.image.KeyTable(), factory.keyTable));
  EXPECT_TRUE(std::ranges::all_of(config_.image.KeyEnableMask(), [](auto b) { return b == 0xFF; }));
  EXPECT_EQ(config_.table[5].kind(), 0);
  EXPECT_EQ(config_.table[5].vk(), kKeys[5].defaultVk);
  EXPECT_EQ(config_.syncedImage, config_.image);
  EXPECT_EQ(config_.syncedTable, config_.table);
}

// A reset the keyboard never acknowledged (it is gone, or the request arrived garbled and was
// ignored) did not happen as far as anyone can tell: nothing changes on the host.
TEST_F(SyncTest, FactoryResetThatTheKeyboardDoesNotTakeChangesNothing) {
  for (const bool unplugged : {false, true}) {
    SCOPED_TRACE(unplugged ? "keyboard gone" : "request garbled");
    ChangeOneKey();
    ASSERT_EQ(Write(), WriteResult::Written);
    sim_.Forget();  // the apply's last acknowledgement, which nobody waits for, is in
    const auto memoryBefore = sim_.keyboard.Memory();
    if (unplugged) {
      sim_.keyboard.Unplug();
    } else {
      sim::SimulatedKeyboard::Faults faults;
      faults.corruptRequests = 1;
      sim_.keyboard.SetFaults(faults);
    }
    config_.table[5].kind() = static_cast<std::uint8_t>(ActionKind::OpenFolder);
    const Configuration before = config_;
    const auto outcome = RestoreFactoryConfiguration(sim_.link, config_, folder_);
    EXPECT_EQ(outcome.result, FactoryResetResult::NotTaken);
    EXPECT_FALSE(outcome.keymapSaved);
    EXPECT_FALSE(std::filesystem::exists(folder_ / kKeymapFileName));
    EXPECT_EQ(config_.image, before.image);
    EXPECT_EQ(config_.table, before.table);
    EXPECT_EQ(config_.syncedImage, before.syncedImage);
    if (!unplugged) {
      EXPECT_EQ(sim_.keyboard.Memory(), memoryBefore);
    }
  }
}

// The keyboard took the reset but its acknowledgement was lost: reading it back shows the factory
// keys, so the reset is finished on the host as if acknowledged, and the outcome says how it knew.
TEST_F(SyncTest, FactoryResetWhoseAcknowledgementWasLostIsToldByItsReadBack) {
  ChangeOneKey();
  ASSERT_EQ(Write(), WriteResult::Written);
  sim_.Forget();
  config_.table[5].kind() = static_cast<std::uint8_t>(ActionKind::OpenFolder);
  sim::SimulatedKeyboard::Faults faults;
  faults.loseAck = 1;  // the reset's
  sim_.keyboard.SetFaults(faults);

  const auto outcome = RestoreFactoryConfiguration(sim_.link, config_, folder_);
  EXPECT_EQ(outcome.result, FactoryResetResult::Done);
  EXPECT_TRUE(outcome.acknowledgementLost);
  EXPECT_TRUE(outcome.keymapSaved);
  EXPECT_TRUE(std::ranges::equal(config_.image.KeyTable(), sim::FactoryMemory().keyTable));
  EXPECT_EQ(config_.table[5].kind(), 0);
  EXPECT_EQ(config_.syncedImage, config_.image);
}

// The keyboard took the reset and went away before it could be read back: nothing half-read is
// installed and no synced copy is taken, the host's key assignments are reset as the keyboard's
// were, and the result says so instead of "restored".
TEST_F(SyncTest, FactoryResetNotReadBackTakesNoSyncedCopy) {
  ChangeOneKey();
  ASSERT_EQ(Write(), WriteResult::Written);
  sim_.Forget();
  config_.table[5].kind() = static_cast<std::uint8_t>(ActionKind::OpenFolder);
  const Configuration before = config_;
  sim::SimulatedKeyboard::Faults faults;
  faults.unplugAfterRequests = 4;  // the reset, game mode on twice, then the read's first request
  sim_.keyboard.SetFaults(faults);

  const auto outcome = RestoreFactoryConfiguration(sim_.link, config_, folder_);
  EXPECT_EQ(outcome.result, FactoryResetResult::NotReadBack);
  EXPECT_TRUE(std::ranges::equal(sim_.keyboard.Memory().keyTable, sim::FactoryMemory().keyTable));
  EXPECT_TRUE(std::ranges::equal(config_.image.KeyTable(), before.image.KeyTable()));
  EXPECT_EQ(config_.syncedImage, before.syncedImage);
  EXPECT_EQ(config_.syncedTable, before.syncedTable);
  EXPECT_EQ(config_.table[5].kind(), 0);
  EXPECT_TRUE(outcome.keymapSaved);
}

// A read is whole or it is a failure: a keyboard that goes away, or answers garbage, part-way
// leaves the image exactly as it was (nothing of the regions read before the fault).
TEST_F(SyncTest, AReadCutShortLeavesTheImageAsItWas) {
  struct Case {
    const char* what;
    int unplugAfter;
    int garbled;
  };
  for (const Case& c : {Case{"gone after the report rate was asked", 4, 0},
                        Case{"gone in the macro slots", 20, 0},
                        Case{"garbled requests up to the key table", 0, 6}}) {
    SCOPED_TRACE(c.what);
    test::SimLink sim;
    sim.ConnectAndListen();
    auto memory = sim.keyboard.Memory();
    memory.lightEffect = 4;
    memory.responseTime = 9;
    memory.macroSlots[0][0] = 7;
    sim.keyboard.SetMemory(memory);
    sim::SimulatedKeyboard::Faults faults;
    faults.unplugAfterRequests = c.unplugAfter;
    faults.corruptRequests = c.garbled;
    sim.keyboard.SetFaults(faults);

    DeviceImage image;
    image.bytes[3] = 0x42;
    const DeviceImage before = image;
    EXPECT_FALSE(ReadAll(sim.link, image));
    EXPECT_EQ(image, before);
  }
}

// Garbled requests are ignored by the keyboard, and the reply buffer then holds nothing: such a
// "reply" is no answer. It is asked once more; garbled again, the read fails. Never is a version
// of 0.0 or a lighting of zeros taken for the keyboard's.
TEST_F(SyncTest, AReplyOfNothingIsAskedOnceMoreAndThenFailsTheRead) {
  struct Case {
    int garbled;
    bool whole;
  };
  // Game mode on and the version request garbled: the version is asked again and answered.
  for (const Case& c : {Case{2, true}, Case{3, false}, Case{5, false}}) {
    SCOPED_TRACE(c.garbled);
    test::SimLink sim;
    sim.ConnectAndListen();
    auto memory = sim.keyboard.Memory();
    memory.lightEffect = 4;
    sim.keyboard.SetMemory(memory);
    sim::SimulatedKeyboard::Faults faults;
    faults.corruptRequests = c.garbled;
    sim.keyboard.SetFaults(faults);

    DeviceImage image;
    DeviceVersion version;
    EXPECT_EQ(ReadAllForStartup(sim.link, image, version), c.whole);
    if (c.whole) {
      EXPECT_EQ(version.major, memory.versionMajor);
      EXPECT_EQ(version.minor, memory.versionMinor);
      EXPECT_EQ(image.LightEffect(), 4);
    } else {
      EXPECT_EQ(image, DeviceImage{});
      EXPECT_EQ(version.major, 0);
    }
  }
}

// The start-up read hands over an incomplete read as such; installing it changes nothing.
TEST_F(SyncTest, AnIncompleteStartupReadIsNotInstalled) {
  test::SimLink sim;
  Configuration config;
  config.table[5].kind() = static_cast<std::uint8_t>(ActionKind::OpenFolder);
  sim::SimulatedKeyboard::Faults faults;
  faults.unplugAfterRequests = 1;  // gone right after game mode on: the version is never read
  sim.keyboard.SetFaults(faults);
  const Configuration before = config;

  ConnectAtStartup(sim.link, config, sim.ui);
  bool handled = false;
  ASSERT_TRUE(sim.ui.ProcessOne(
      [&](const UiEvent& event) {
        ASSERT_EQ(event.kind, UiEvent::Kind::ConfigurationRead);
        EXPECT_FALSE(event.read->complete);
        EXPECT_FALSE(InstallStartupRead(config, *event.read));
        handled = true;
      },
      5s));
  ASSERT_TRUE(handled);
  EXPECT_EQ(config.image, before.image);
  EXPECT_EQ(config.syncedImage, before.syncedImage);
  EXPECT_EQ(config.deviceVersion.major, before.deviceVersion.major);
  EXPECT_EQ(config.deviceVersion.minor, before.deviceVersion.minor);
}

TEST_F(SyncTest, SyncedAfterAHostReplacementMakesNoExchangeAndNoVersionCheck) {
  config_.deviceVersion = {1, 0};
  config_.expectedVersion = {1, 9};
  const auto outcome = HandleDeviceSynced(sim_.link, config_, folder_, SyncedSource::HostReplaced);
  EXPECT_TRUE(sim_.wire.Lines().empty());
  EXPECT_FALSE(outcome.offerFirmwareUpdate);
  EXPECT_TRUE(outcome.keymapSaved);
  EXPECT_TRUE(HandleDeviceSynced(sim_.link, config_, folder_, SyncedSource::KeyboardRead).offerFirmwareUpdate);
}

TEST_F(SyncTest, SyncedRecomputesTheChangedFlags) {
  config_.image.KeyEnableMask()[EnableBitOf(63).byte] &= ~(1u << EnableBitOf(63).bit);
  HandleDeviceSynced(sim_.link, config_, folder_, SyncedSource::HostReplaced);
  EXPECT_EQ(config_.changed[63], 1);
  EXPECT_EQ(config_.changed[64], 0);
}

// A keymap.bin from before and a keyboard reset elsewhere: the keys whose saved assignment the
// keyboard lacks are marked after the read and sent by the apply; after it nothing is marked.
TEST_F(SyncTest, SavedAssignmentsTheKeyboardLacksAreMarkedAfterAReadAndSentByTheApply) {
  constexpr std::size_t kA = 63, kQ = 42, kR = 45, kS = 64, kD = 65;
  const KeyNameTable names = BuildKeyNameTable();
  MacroLibrary macros;
  macros.Record(0).SetName(u"one");
  macros.Record(0).SetLoopCount(7);
  KeyActionRecord& a = config_.table[kA];  // a macro
  a.kind() = static_cast<std::uint8_t>(ActionKind::Macro);
  std::ranges::copy(std::array<std::uint8_t, 4>{4, 1, 0, 0}, a.payload().begin());
  KeyActionRecord& q = config_.table[kQ];  // LCtrl + C
  q.kind() = static_cast<std::uint8_t>(ActionKind::Combination);
  q.payload()[0] = 162;
  q.payload()[1] = 'C';
  q.count() = 2;
  config_.table[kR].kind() = static_cast<std::uint8_t>(ActionKind::StartProgram);
  config_.table[kD].kind() = static_cast<std::uint8_t>(ActionKind::Incomplete);  // no entry to restore
  RefreshKeyIdentities(config_.table);

  EXPECT_EQ(RestoreSavedAssignments(config_, names, macros), 3u);
  for (std::size_t key = 0; key < kKeyCount; ++key) {
    const bool marked = key == kA || key == kQ || key == kR;
    EXPECT_EQ(config_.changed[key], marked ? 1 : 0) << key;
  }
  EXPECT_EQ(KeyEntryValue(config_.image, kA), (KeyEntry{4, 1, 0, 0}));
  EXPECT_EQ(KeyEntryValue(config_.image, kQ), (KeyEntry{0, 0xE0, 0x06, 0}));
  EXPECT_EQ(KeyEntryValue(config_.image, kR), (KeyEntry{10, 0, 82, 0}));
  EXPECT_EQ(KeyEntryValue(config_.image, kS), KeyEntryValue(config_.syncedImage, kS));

  const ApplyOutcome outcome = ApplyConfiguration(sim_.link, config_, folder_);
  ASSERT_TRUE(outcome.Applied());
  EXPECT_EQ(outcome.write, WriteResult::Written);
  const auto& memory = sim_.keyboard.Memory();
  const auto entryOnKeyboard = [&](std::size_t key) {
    const std::size_t at = kKeys[key].entryOffset;
    return KeyEntry{memory.keyTable[at], memory.keyTable[at + 1], memory.keyTable[at + 2], memory.keyTable[at + 3]};
  };
  EXPECT_EQ(entryOnKeyboard(kA), (KeyEntry{4, 1, 0, 0}));
  EXPECT_EQ(entryOnKeyboard(kQ), (KeyEntry{0, 0xE0, 0x06, 0}));
  EXPECT_EQ(memory.macroSlots[0][slot_layout::kLoopCountLow], 7);  // the macro the key plays went along
  EXPECT_TRUE(std::ranges::all_of(config_.changed, [](auto flag) { return flag == 0; }));
  EXPECT_EQ(RestoreSavedAssignments(config_, names, macros), 0u);
}

TEST(FirmwareVersionCheck, OffersTheUpdateOnlyForAnOlderKeyboard) {
  struct Case {
    DeviceVersion device;
    ExpectedVersion expected;
    bool offer;
  };
  for (const auto& c : {Case{{1, 3}, {1, 4}, true}, Case{{1, 4}, {1, 4}, false}, Case{{2, 0}, {1, 9}, false},
                        Case{{0, 9}, {1, 0}, true}, Case{{1, 9}, {0, 0}, false}}) {
    EXPECT_EQ(NeedsFirmwareUpdate(c.device, c.expected), c.offer)
        << int(c.device.major) << "." << int(c.device.minor) << " vs " << int(c.expected.major) << "."
        << int(c.expected.minor);
  }
}

TEST_F(SyncTest, ArrivalAfterRemovalRereadsTheKeyboardAndRestartsTheListener) {
  ChangeOneKey();  // not applied: the keyboard's value wins on arrival
  sim_.keyboard.Unplug();
  HandleRemoval(sim_.link);
  EXPECT_FALSE(sim_.link.HasFeature());
  EXPECT_FALSE(sim_.link.HasInput());
  EXPECT_FALSE(sim_.link.ListenerRunning());
  sim_.keyboard.SetFirmwareVersion(1, 4);
  sim_.keyboard.Plug();

  const DeviceImage synced = config_.syncedImage;
  const auto outcome = HandleArrival(sim_.link, config_, sim_.ui);
  EXPECT_TRUE(outcome.configurationReread);
  EXPECT_TRUE(outcome.eventInterfaceOpened);
  EXPECT_TRUE(sim_.link.ListenerRunning());
  EXPECT_EQ(config_.image.KeyTable()[0], synced.KeyTable()[0]);
  EXPECT_TRUE(std::ranges::equal(config_.image.KeyTable(), sim_.keyboard.Memory().keyTable));
  EXPECT_EQ(config_.syncedImage, synced);
  EXPECT_EQ(config_.deviceVersion.minor, 4);

  // A second arrival with both interfaces present reconnects nothing.
  const auto again = HandleArrival(sim_.link, config_, sim_.ui);
  EXPECT_FALSE(again.configurationReread);
  EXPECT_FALSE(again.eventInterfaceOpened);
}

TEST_F(SyncTest, ArrivalWhoseReadFailsInstallsNothingAndLeavesTheKeyboardAbsent) {
  sim_.keyboard.Unplug();
  HandleRemoval(sim_.link);
  auto memory = sim_.keyboard.Memory();
  memory.lightEffect = 5;
  sim_.keyboard.SetMemory(memory);
  sim::SimulatedKeyboard::Faults faults;
  faults.unplugAfterRequests = 6;  // gone again in the middle of the read
  sim_.keyboard.SetFaults(faults);
  sim_.keyboard.Plug();
  const DeviceImage image = config_.image;

  const auto outcome = HandleArrival(sim_.link, config_, sim_.ui);
  EXPECT_TRUE(outcome.readFailed);
  EXPECT_FALSE(outcome.configurationReread);
  EXPECT_EQ(config_.image, image);
  EXPECT_FALSE(sim_.link.HasFeature());
  EXPECT_FALSE(sim_.link.ListenerRunning());
}

}  // namespace
}  // namespace velmora

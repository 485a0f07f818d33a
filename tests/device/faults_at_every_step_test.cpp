// Faults at every step: the keyboard pulled out right after each request of an operation in turn,
// each acknowledgement lost in turn, and a flood of key events in the middle of an apply. Each
// operation ends within its bound, claims nothing the keyboard did not confirm (synced image, key
// assignments, keymap.bin), and afterwards the next apply sends exactly what the keyboard lacks.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/device/link_commands.h"
#include "core/device/sync.h"
#include "core/model/data_files.h"
#include "core/model/key_tables.h"
#include "keyboard_regions.h"
#include "wire_log.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Faults = sim::SimulatedKeyboard::Faults;
using test::Regions;

// A keyboard pulled out ends the wait for its acknowledgement at once, so the operation ends well
// within this bound although the acknowledgement wait is far longer.
constexpr auto kPatientAckTimeout = 20s;
constexpr auto kBound = 5s;
// Where an acknowledgement is lost while the keyboard stays, the wait runs out: short, so the
// tests stay quick.
constexpr auto kLostAckTimeout = 300ms;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A keyboard on a link, the host's configuration and a data folder of its own.
struct Rig {
  explicit Rig(const std::string& name) {
    folder = fs::path(testing::TempDir()) /
             ("velmora_faults_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
              name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    sim.link.SetAckTimeout(kPatientAckTimeout);
  }
  ~Rig() { fs::remove_all(folder); }

  // Connected, listening, and in step with the keyboard, as after the start-up read.
  void InStep() {
    sim.ConnectAndListen();
    ASSERT_TRUE(ReadAll(sim.link, config.image));
    config.TakeSyncedCopies();
    sim.Forget();
  }
  // What the keyboard holds, over the host's image for the bytes it does not hold.
  DeviceImage Keyboard() const { return test::KeyboardAsImage(sim.keyboard.Memory(), config.image); }
  // The keyboard is plugged in again, as the window handles it: removal, then arrival.
  ArrivalOutcome Replug() {
    HandleRemoval(sim.link);
    sim.keyboard.Plug();
    return HandleArrival(sim.link, config, sim.ui);
  }
  void SetFaults(const std::function<void(Faults&)>& set) {
    Faults f;
    set(f);
    sim.keyboard.SetFaults(f);
  }
  std::vector<std::string> Requests() const { return sim.wire.Tagged("set"); }
  fs::path Keymap() const { return folder / kKeymapFileName; }

  test::SimLink sim;
  Configuration config;
  fs::path folder;
};

// Every region an apply can send, each made to differ from what the keyboard holds.
void ChangeEveryRegion(DeviceImage& image) {
  image.GameMode() ^= 1;
  image.ReportRate() = static_cast<std::uint8_t>((image.ReportRate() + 1) % 4);
  image.ResponseTime() = static_cast<std::uint8_t>(image.ResponseTime() % 10 + 1);
  KeyEntryOf(image, 63)[2] ^= 0x01;
  SetKeyEnabled(image, 20, false);
  for (std::size_t slot = 0; slot < image_layout::kMacroSlotCount; ++slot) image.MacroSlot(slot)[slot] ^= 0x5A;
  image.LightBrightness() = image.LightBrightness() == 17 ? 18 : 17;
}

// The next apply sends the regions in which the keyboard differs from the image, plus those
// whose last write it took without acknowledging (the host cannot know it has them), framed by
// the two lighting commands; afterwards the keyboard holds the image.
void ExpectNextApplySendsWhatTheKeyboardLacks(Rig& rig, const Regions& unconfirmed = {}) {
  SCOPED_TRACE("the next apply");
  rig.sim.keyboard.SetFaults({});
  DeviceImage wanted = rig.config.image;
  ApplyWinLockFixup(wanted);
  Regions expected = test::RegionsDiffering(rig.Keyboard(), wanted);
  expected.insert(unconfirmed.begin(), unconfirmed.end());
  if (!expected.empty()) expected.insert("lighting");
  rig.sim.Forget();

  const ApplyOutcome outcome = ApplyConfiguration(rig.sim.link, rig.config, rig.folder);
  EXPECT_TRUE(outcome.Applied());
  EXPECT_EQ(test::RegionsWritten(rig.Requests()), expected);
  EXPECT_EQ(test::RegionsDiffering(rig.Keyboard(), rig.config.image), Regions{});
  EXPECT_EQ(rig.config.syncedImage, rig.config.image);
}

// How many requests an operation sends on a keyboard without faults.
std::size_t CleanRequests(const std::function<void(Rig&)>& prepare, const std::function<void(Rig&)>& operation) {
  Rig rig("clean");
  prepare(rig);
  rig.sim.Forget();
  operation(rig);
  return rig.Requests().size();
}

void PrepareApply(Rig& rig) {
  rig.InStep();
  ChangeEveryRegion(rig.config.image);
}

void Apply(Rig& rig) { ASSERT_EQ(ApplyConfiguration(rig.sim.link, rig.config, rig.folder).write, WriteResult::Written); }

TEST(FaultsAtEveryStep, ApplyWithTheKeyboardPulledOutAfterEachRequest) {
  const std::size_t total = CleanRequests(PrepareApply, Apply);
  ASSERT_EQ(total, 1u + 5u + image_layout::kMacroSlotCount + 1u);
  for (std::size_t n = 1; n <= total; ++n) {
    Rig rig("apply_unplug_" + std::to_string(n));
    PrepareApply(rig);
    const Configuration before = rig.config;
    rig.SetFaults([&](Faults& f) { f.unplugAfterRequests = static_cast<int>(n); });

    const auto start = Clock::now();
    const ApplyOutcome outcome = ApplyConfiguration(rig.sim.link, rig.config, rig.folder);
    EXPECT_LT(Clock::now() - start, kBound);
    const auto requests = rig.Requests();
    ASSERT_EQ(requests.size(), n) << "nothing is sent after the keyboard went away";
    const std::string inFlight = test::RegionWrittenBy(requests.back());
    SCOPED_TRACE("pulled out after request " + std::to_string(n) + " (" + inFlight + ")");

    // Only the last lighting command is not waited for: pulled out after it, the apply is whole.
    const bool whole = n == total;
    EXPECT_EQ(outcome.Applied(), whole);
    EXPECT_EQ(outcome.keymapSaved, whole);
    EXPECT_EQ(fs::exists(rig.Keymap()), whole);
    EXPECT_EQ(rig.config.image, before.image);
    EXPECT_EQ(rig.config.table, before.table);
    EXPECT_EQ(rig.config.syncedTable, whole ? rig.config.table : before.syncedTable);
    // The synced image claims what the keyboard holds, except where it took a command it could
    // not acknowledge any more: there it still says what was there before.
    const Regions wrong = test::RegionsDiffering(rig.config.syncedImage, rig.Keyboard());
    EXPECT_TRUE(wrong.empty() || wrong == Regions{inFlight}) << testing::PrintToString(wrong);
    if (!whole) {
      EXPECT_FALSE(test::RegionsDiffering(rig.config.syncedImage, before.syncedImage).contains(inFlight));
    }

    const ArrivalOutcome arrival = rig.Replug();
    ASSERT_TRUE(arrival.configurationReread);
    EXPECT_EQ(test::RegionsDiffering(rig.config.image, rig.Keyboard()), Regions{});
    ExpectNextApplySendsWhatTheKeyboardLacks(rig);
  }
}

TEST(FaultsAtEveryStep, ApplyWithTheAcknowledgementOfEachKindOfWriteLost) {
  struct Case {
    int acknowledgement;  // of the apply's, in order
    const char* write;
  };
  for (const Case& c : {Case{1, "lighting"}, Case{2, "game mode"}, Case{3, "report rate"}, Case{4, "response time"},
                        Case{5, "key table"}, Case{6, "key enable mask"}, Case{7, "slot 0"}, Case{38, "slot 31"}}) {
    SCOPED_TRACE(std::string("the acknowledgement of the ") + c.write + " lost");
    Rig rig("apply_lose_ack_" + std::to_string(c.acknowledgement));
    PrepareApply(rig);
    rig.sim.link.SetAckTimeout(kLostAckTimeout);
    const Configuration before = rig.config;
    rig.SetFaults([&](Faults& f) { f.loseAck = c.acknowledgement; });

    const auto start = Clock::now();
    const ApplyOutcome outcome = ApplyConfiguration(rig.sim.link, rig.config, rig.folder);
    EXPECT_LT(Clock::now() - start, kLostAckTimeout + kBound);
    const auto requests = rig.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(test::RegionWrittenBy(requests.back()), c.write) << "nothing is sent after it";

    EXPECT_FALSE(outcome.Applied());
    EXPECT_FALSE(outcome.keymapSaved);
    EXPECT_FALSE(fs::exists(rig.Keymap()));
    EXPECT_EQ(rig.config.image, before.image);
    EXPECT_EQ(rig.config.syncedTable, before.syncedTable);
    // The keyboard took the write; the host, not told, claims only what was acknowledged.
    EXPECT_EQ(test::RegionsDiffering(rig.config.syncedImage, rig.Keyboard()), Regions{c.write});

    // The keyboard is still there: the next save sends the rest, and that write again.
    ExpectNextApplySendsWhatTheKeyboardLacks(rig, {c.write});
  }
}

// The keyboard acknowledges late. The acknowledgement of the game-mode command that starts a read
// (nobody waits for it) comes while the apply that follows waits for its first command's, which
// the keyboard never saw (garbled): it must not be taken for that one.
TEST(FaultsAtEveryStep, ALateAcknowledgementConfirmsOnlyItsOwnCommand) {
  Rig rig("late_ack");
  rig.sim.ConnectAndListen();
  rig.sim.link.SetAckTimeout(kLostAckTimeout);
  rig.SetFaults([](Faults& f) { f.ackDelay = 30ms; });
  ASSERT_TRUE(ReadAll(rig.sim.link, rig.config.image));  // its acknowledgement is still on the way
  rig.config.TakeSyncedCopies();
  ChangeEveryRegion(rig.config.image);
  const DeviceImage synced = rig.config.syncedImage;
  rig.SetFaults([](Faults& f) {
    f.ackDelay = 30ms;
    f.corruptRequests = 1;
  });
  rig.sim.wire.Clear();

  EXPECT_EQ(WriteAll(rig.sim.link, rig.config.image, rig.config.syncedImage), WriteResult::Failed);
  EXPECT_EQ(test::RegionsWritten(rig.Requests()), Regions{"lighting"});
  EXPECT_EQ(rig.config.syncedImage, synced);
}

// The host as loaded from keymap.bin, differing from the keyboard in several regions.
Configuration HostFromKeymap() {
  Configuration config;
  const FactoryState factory = FactoryConfiguration();
  config.image = factory.image;
  config.table = factory.table;
  config.image.bytes[3] = 0x42;  // a reserved byte: the keyboard does not hold it
  config.image.ResponseTime() = 6;
  config.image.MacroSlot(4)[0] = 0x44;
  config.TakeSyncedCopies();
  config.expectedVersion = {1, 9};
  return config;
}

sim::KeyboardMemory ConfiguredKeyboard() {
  auto memory = sim::FactoryMemory();
  memory.reportRate = 2;
  memory.lightEffect = 4;
  memory.macroSlots[9][1] = 0x99;
  memory.keyEnableMask[3] = 0x1F;
  return memory;
}

// The start-up read and its hand-over; returns whether the read was installed.
bool StartUp(Rig& rig) {
  ConnectAtStartup(rig.sim.link, rig.config, rig.sim.ui);
  bool handled = false;
  bool installed = false;
  rig.sim.ui.ProcessOne(
      [&](const UiEvent& event) {
        if (event.kind != UiEvent::Kind::ConfigurationRead) return;
        handled = true;
        installed = InstallStartupRead(rig.config, *event.read);
        if (installed) HandleDeviceSynced(rig.sim.link, rig.config, rig.folder, SyncedSource::KeyboardRead);
      },
      kBound);
  EXPECT_TRUE(handled) << "the start-up read hands over within the bound";
  return installed;
}

void PrepareStartUp(Rig& rig) {
  rig.sim.keyboard.SetMemory(ConfiguredKeyboard());
  rig.config = HostFromKeymap();
}

TEST(FaultsAtEveryStep, StartupReadWithTheKeyboardPulledOutAfterEachRequest) {
  // The read's requests and the hand-over's second lighting read.
  const std::size_t total = CleanRequests(PrepareStartUp, [](Rig& rig) { ASSERT_TRUE(StartUp(rig)); });
  ASSERT_EQ(total, 2u + 6u + image_layout::kMacroSlotCount + 1u);
  for (std::size_t n = 1; n <= total; ++n) {
    SCOPED_TRACE("pulled out after request " + std::to_string(n));
    Rig rig("startup_unplug_" + std::to_string(n));
    PrepareStartUp(rig);
    const Configuration before = rig.config;
    rig.SetFaults([&](Faults& f) { f.unplugAfterRequests = static_cast<int>(n); });

    const auto start = Clock::now();
    const bool installed = StartUp(rig);
    EXPECT_LT(Clock::now() - start, kBound);
    // Pulled out during the hand-over's lighting read, the read itself was whole.
    const bool whole = n == total;
    EXPECT_EQ(installed, whole);
    EXPECT_EQ(fs::exists(rig.Keymap()), whole);
    if (whole) {
      EXPECT_EQ(test::RegionsDiffering(rig.config.image, rig.Keyboard()), Regions{});
      EXPECT_EQ(ReadText(rig.Keymap()).substr(0, image_layout::kSize),
                std::string(rig.config.image.bytes.begin(), rig.config.image.bytes.end()));
    } else {
      EXPECT_EQ(rig.config.image, before.image);
      EXPECT_EQ(rig.config.syncedImage, before.syncedImage);
      EXPECT_EQ(rig.config.deviceVersion.major, before.deviceVersion.major);
    }

    const ArrivalOutcome arrival = rig.Replug();
    ASSERT_TRUE(arrival.configurationReread);
    EXPECT_EQ(rig.config.image.bytes[3], 0x42);
    EXPECT_EQ(rig.config.deviceVersion.minor, 9);
    ExpectNextApplySendsWhatTheKeyboardLacks(rig);
  }
}

// Host and keyboard in step with a configuration away from the factory's, with a host-side
// assignment, saved in keymap.bin.
void PrepareReset(Rig& rig) {
  rig.InStep();
  ChangeEveryRegion(rig.config.image);
  rig.config.table[5].kind() = static_cast<std::uint8_t>(ActionKind::OpenFolder);
  Apply(rig);
  ASSERT_TRUE(fs::exists(rig.Keymap()));
}

void Reset(Rig& rig) {
  ASSERT_EQ(RestoreFactoryConfiguration(rig.sim.link, rig.config, rig.folder).result, FactoryResetResult::Done);
}

TEST(FaultsAtEveryStep, FactoryResetWithTheKeyboardPulledOutAfterEachRequest) {
  const std::size_t total = CleanRequests(PrepareReset, Reset);
  ASSERT_EQ(total, 3u + 1u + 6u + image_layout::kMacroSlotCount);
  for (std::size_t n = 1; n <= total; ++n) {
    SCOPED_TRACE("pulled out after request " + std::to_string(n));
    Rig rig("reset_unplug_" + std::to_string(n));
    PrepareReset(rig);
    rig.sim.Forget();
    const Configuration before = rig.config;
    const std::string keymapBefore = ReadText(rig.Keymap());
    rig.SetFaults([&](Faults& f) { f.unplugAfterRequests = static_cast<int>(n); });

    const auto start = Clock::now();
    const FactoryResetOutcome outcome = RestoreFactoryConfiguration(rig.sim.link, rig.config, rig.folder);
    EXPECT_LT(Clock::now() - start, kBound);
    EXPECT_EQ(rig.config.syncedImage, before.syncedImage);
    EXPECT_EQ(rig.config.syncedTable, before.syncedTable);
    if (n == 1) {
      // Taken, but gone before its acknowledgement: as far as the host can tell, nothing happened.
      EXPECT_EQ(outcome.result, FactoryResetResult::NotTaken);
      EXPECT_EQ(rig.config.image, before.image);
      EXPECT_EQ(rig.config.table, before.table);
      EXPECT_EQ(ReadText(rig.Keymap()), keymapBefore);
    } else {
      // Acknowledged, then gone: the key assignments are reset as the keyboard's were.
      EXPECT_EQ(outcome.result, FactoryResetResult::NotReadBack);
      EXPECT_EQ(rig.config.table[5].kind(), 0);
      EXPECT_TRUE(outcome.keymapSaved);
      EXPECT_EQ(ReadText(rig.Keymap()).size(), keymapBefore.size());
    }

    // Whatever the keyboard came back with, the window shows it and the next apply sends only
    // what it lacks.
    const ArrivalOutcome arrival = rig.Replug();
    ASSERT_TRUE(arrival.configurationReread);
    EXPECT_EQ(test::RegionsDiffering(rig.config.image, rig.Keyboard()), Regions{});
    ExpectNextApplySendsWhatTheKeyboardLacks(rig);
  }
}

// A reset request that was not acknowledged while the keyboard stayed: it may have been taken
// (the acknowledgement was lost, or never comes) or not (the request arrived garbled). The keyboard
// is read back: holding the factory keys, it took the reset, which is then finished on the host
// (and said so); otherwise the host keeps its configuration. Either way the synced image is what
// the keyboard holds, and the next apply sends exactly what it lacks.
TEST(FaultsAtEveryStep, FactoryResetNotAcknowledgedWithTheKeyboardStillThere) {
  struct Case {
    const char* what;
    std::function<void(Faults&)> fault;
    bool keyboardReset;
  };
  const std::vector<Case> cases = {
      {"acknowledgement lost", [](Faults& f) { f.loseAck = 1; }, true},
      {"request garbled", [](Faults& f) { f.corruptRequests = 1; }, false},
      {"never acknowledged", [](Faults& f) { f.noAck = true; }, true},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    Rig rig("reset_unacknowledged_" + std::to_string(i));
    PrepareReset(rig);
    rig.sim.Forget();
    rig.sim.link.SetAckTimeout(kLostAckTimeout);
    const Configuration before = rig.config;
    const std::string keymapBefore = ReadText(rig.Keymap());
    rig.SetFaults(c.fault);

    const auto start = Clock::now();
    const FactoryResetOutcome outcome = RestoreFactoryConfiguration(rig.sim.link, rig.config, rig.folder);
    EXPECT_LT(Clock::now() - start, kLostAckTimeout + kBound);
    EXPECT_EQ(std::ranges::equal(rig.sim.keyboard.Memory().keyTable, sim::FactoryMemory().keyTable),
              c.keyboardReset);
    EXPECT_EQ(test::RegionsDiffering(rig.config.syncedImage, rig.Keyboard()), Regions{});
    if (c.keyboardReset) {
      EXPECT_EQ(outcome.result, FactoryResetResult::Done);
      EXPECT_TRUE(outcome.acknowledgementLost);
      EXPECT_TRUE(outcome.keymapSaved);
      EXPECT_EQ(test::RegionsDiffering(rig.config.image, rig.Keyboard()), Regions{});
      EXPECT_EQ(rig.config.syncedTable, rig.config.table);
    } else {
      EXPECT_EQ(outcome.result, FactoryResetResult::NotTaken);
      EXPECT_FALSE(outcome.keymapSaved);
      EXPECT_EQ(rig.config.image, before.image);
      EXPECT_EQ(rig.config.table, before.table);
      EXPECT_EQ(rig.config.syncedTable, before.syncedTable);
      EXPECT_EQ(ReadText(rig.Keymap()), keymapBefore);
      ExpectNextApplySendsWhatTheKeyboardLacks(rig);
    }
  }
}

// Runs `flood` once, inside the first pause of the given length, on the thread that paused.
class FloodingPauser final : public Pauser {
 public:
  FloodingPauser(std::chrono::milliseconds at, std::function<void()> flood) : at_(at), flood_(std::move(flood)) {}
  void Pause(std::chrono::milliseconds duration) override {
    if (duration != at_ || !flood_) return;
    auto flood = std::move(flood_);
    flood_ = nullptr;
    flood();
  }

 private:
  std::chrono::milliseconds at_;
  std::function<void()> flood_;
};

// 10 000 key events arrive while the apply waits in the middle of writing the key table and the
// UI thread (which runs the apply) does not serve its queue: the listener keeps reading, the
// apply sees every acknowledgement and finishes, and every event the keyboard sent reaches the UI
// queue in order (none is dropped here, because the listener keeps up).
TEST(FaultsAtEveryStep, TenThousandKeyEventsDuringAnApply) {
  constexpr std::size_t kEvents = 10000;
  constexpr std::uint8_t kCode = 0x70;
  constexpr std::size_t kHostKey = 63;
  sim::SimulatedKeyboard keyboard;
  auto memory = sim::FactoryMemory();
  memory.keyTable[kKeys[kHostKey].entryOffset] = static_cast<std::uint8_t>(EntryKind::HostEvent);
  memory.keyTable[kKeys[kHostKey].entryOffset + 2] = kCode;
  keyboard.SetMemory(memory);

  std::size_t pressed = 0;
  bool listenerKeptUp = true;
  // Before the key table's output reports: a real keyboard's reports come at most one a
  // millisecond; these come as fast as the listener takes them.
  FloodingPauser pauser(50ms, [&] {
    for (; pressed < kEvents && listenerKeptUp; ++pressed) {
      ASSERT_TRUE(keyboard.PressKey(kHostKey));
      const auto until = Clock::now() + 5s;
      while (keyboard.GetStats().eventsPending >= 16 && (listenerKeptUp = Clock::now() < until)) {
        std::this_thread::yield();
      }
    }
  });
  UiEventQueue ui;
  DeviceLink link(keyboard, keyboard, pauser);
  link.Connect();
  link.StartListener(ui);
  Configuration config;
  ASSERT_TRUE(ReadAll(link, config.image));
  config.TakeSyncedCopies();
  ChangeEveryRegion(config.image);
  Faults faults;
  faults.ackDelay = 1ms;
  keyboard.SetFaults(faults);

  const auto start = Clock::now();
  const WriteResult result = WriteAll(link, config.image, config.syncedImage);
  const auto elapsed = Clock::now() - start;
  EXPECT_TRUE(listenerKeptUp) << "the listener stopped reading after " << pressed << " events";
  EXPECT_EQ(pressed, kEvents);
  EXPECT_EQ(result, WriteResult::Written);
  EXPECT_LT(elapsed, 30s);
  EXPECT_EQ(test::RegionsDiffering(test::KeyboardAsImage(keyboard.Memory(), config.image), config.image), Regions{});

  std::size_t received = 0;
  bool allTheKey = true;
  while (ui.ProcessOne(
      [&](const UiEvent& e) {
        ++received;
        allTheKey = allTheKey && e.kind == UiEvent::Kind::KeyEvent && e.code == kCode;
      },
      received < kEvents ? 2s : 50ms)) {
  }
  EXPECT_EQ(received, kEvents);
  EXPECT_TRUE(allTheKey);
  const auto stats = keyboard.GetStats();
  EXPECT_EQ(stats.keyEvents, kEvents);
  EXPECT_EQ(stats.eventsDropped, 0u);
  ui.Close();
  keyboard.Unplug();
}

}  // namespace
}  // namespace velmora

// The device commands against a simulated keyboard that misbehaves: absent, never acknowledging,
// or pulled out in the middle of an apply. The exit status tells what happened and keymap.bin is
// not claimed to be in step with the keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "../device/keyboard_regions.h"
#include "cli/exit_status.h"
#include "cli/run_cli.h"
#include "core/model/folder_lock.h"
#include "core/sim/simulated_keyboard.h"

namespace velmora::cli {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The read that starts every apply sends this many requests.
constexpr int kReadRequests = 39;

DeviceImage ImageOf(const std::vector<std::uint8_t>& keymap) {
  DeviceImage image;
  std::copy_n(keymap.begin(), std::min(keymap.size(), image.bytes.size()), image.bytes.begin());
  return image;
}

// The regions a traced apply wrote: the requests after its read, whose last one asks for macro
// slot 31.
test::Regions AppliedRegions(const fs::path& trace) {
  std::ifstream in(trace);
  std::vector<std::string> afterRead;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("set 00 91 00 1f", 0) == 0) {
      afterRead.clear();
    } else if (line.rfind("set ", 0) == 0) {
      afterRead.push_back(line);
    }
  }
  return test::RegionsWritten(afterRead);
}

class KeyboardFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::temp_directory_path() /
            ("velmora-cli-faults-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(home_);
    fs::create_directories(home_);
  }
  void TearDown() override { fs::remove_all(home_); }

  // Runs velmora-cli --home HOME args... against the simulated keyboard.
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--home", home_.string()});
    out_.str({});
    err_.str({});
    const Console io{out_, err_};
    KeyboardTransport transport{keyboard_, keyboard_};
    return RunCli(args, home_, io, &transport);
  }

  // Nothing in the data folder but the lock's own file (where the system needs one).
  bool FolderHoldsNothing() const {
    for (const auto& entry : fs::directory_iterator(home_)) {
      if (entry.path().filename() != kFolderLockFileName) return false;
    }
    return true;
  }

  fs::path home_;
  sim::SimulatedKeyboard keyboard_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(KeyboardFaults, NoKeyboardEndsEveryDeviceCommandWithStatus3AndWritesNothing) {
  keyboard_.Unplug();
  for (const char* command : {"read", "apply", "reset"}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(Run({command}), kNoKeyboard);
    EXPECT_NE(err_.str().find("keyboard was not found"), std::string::npos) << err_.str();
    EXPECT_TRUE(FolderHoldsNothing());
  }
}

TEST_F(KeyboardFaults, UnacknowledgedWriteEndsWithStatus4AndLeavesKeymapAsItWas) {
  ASSERT_EQ(Run({"read"}), kSuccess);
  ASSERT_EQ(Run({"set", "brightness=7", "winlock=on"}), kSuccess);
  const auto before = ReadBytes(home_ / "keymap.bin");

  sim::SimulatedKeyboard::Faults faults;
  faults.noAck = true;
  keyboard_.SetFaults(faults);
  EXPECT_EQ(Run({"apply"}), kNotAcknowledged);
  EXPECT_NE(err_.str().find("did not acknowledge"), std::string::npos) << err_.str();
  EXPECT_EQ(ReadBytes(home_ / "keymap.bin"), before);

  // Once the keyboard answers again, the same apply goes through.
  keyboard_.SetFaults({});
  EXPECT_EQ(Run({"apply"}), kSuccess) << err_.str();
  EXPECT_EQ(keyboard_.Memory().lightBrightness, 7);
}

TEST_F(KeyboardFaults, KeyboardPulledOutDuringApplyEndsWithStatus4) {
  ASSERT_EQ(Run({"read"}), kSuccess);
  ASSERT_EQ(Run({"set", "rate=3", "response=9"}), kSuccess);
  const auto before = ReadBytes(home_ / "keymap.bin");

  sim::SimulatedKeyboard::Faults faults;
  faults.unplugAfterRequests = 40;  // the read before the apply takes 39 requests
  keyboard_.SetFaults(faults);
  EXPECT_EQ(Run({"apply"}), kNotAcknowledged);
  EXPECT_EQ(ReadBytes(home_ / "keymap.bin"), before);
}

// The keyboard pulled out at several points of an apply: the command ends with status 4 within
// the acknowledgement wait, keymap.bin stays whole and as it was, and once the keyboard is back
// the next apply sends exactly what it lacks, after which it holds keymap.bin's configuration.
TEST_F(KeyboardFaults, ApplyPulledOutPartWayThenPluggedBackSendsWhatTheKeyboardLacks) {
  const fs::path trace = home_.string() + ".trace";
  struct Case {
    const char* what;
    int request;  // of the apply: lighting, report rate, response time, key table, mask, lighting
    int status;
  };
  for (const Case& c : {Case{"after the first lighting command", 1, kNotAcknowledged},
                        Case{"after the response time, which it took", 3, kNotAcknowledged},
                        Case{"inside the key table's run", 4, kNotAcknowledged},
                        Case{"after the last lighting command", 6, kSuccess}}) {
    SCOPED_TRACE(c.what);
    fs::remove_all(home_);
    fs::create_directories(home_);
    keyboard_.SetFaults({});
    keyboard_.Plug();
    keyboard_.SetMemory(sim::FactoryMemory());
    ASSERT_EQ(Run({"read"}), kSuccess);
    ASSERT_EQ(Run({"set", "brightness=7", "winlock=on", "rate=3", "response=9"}), kSuccess);
    ASSERT_EQ(Run({"assign", "Esc", "folder", "/tmp"}), kSuccess);
    const auto keymap = ReadBytes(home_ / "keymap.bin");

    sim::SimulatedKeyboard::Faults faults;
    faults.unplugAfterRequests = kReadRequests + c.request;
    keyboard_.SetFaults(faults);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Run({"apply"}), c.status) << err_.str();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(keyboard_.IsPlugged());
    if (c.status == kSuccess) {
      EXPECT_EQ(ReadBytes(home_ / "keymap.bin").size(), keymap.size());
    } else {
      EXPECT_EQ(ReadBytes(home_ / "keymap.bin"), keymap);
    }

    keyboard_.SetFaults({});
    keyboard_.Plug();
    DeviceImage wanted = ImageOf(keymap);
    ApplyWinLockFixup(wanted);
    auto present = keyboard_.Memory();
    present.gameMode = 1;  // the apply's read first turns game mode on
    test::Regions lacking = test::RegionsDiffering(test::KeyboardAsImage(present, wanted), wanted);
    if (!lacking.empty()) lacking.insert("lighting");
    fs::remove(trace);
    ASSERT_EQ(Run({"--trace", trace.string(), "apply"}), kSuccess) << err_.str();
    EXPECT_EQ(AppliedRegions(trace), lacking);
    EXPECT_EQ(test::RegionsDiffering(test::KeyboardAsImage(keyboard_.Memory(), wanted), wanted), test::Regions{});
  }
  fs::remove(trace);
}

// A read cut short by a keyboard that went away or answered garbage is a failure: no keymap.bin,
// no firmware version (it would read 0.0) and no update offer.
TEST_F(KeyboardFaults, AnIncompleteReadFailsAndWritesAndOffersNothing) {
  std::ofstream(home_ / "VER.bin") << "VER: 1.9 ";
  struct Case {
    const char* what;
    int unplugAfter;
    int garbled;
  };
  for (const Case& c : {Case{"gone after game mode on", 1, 0}, Case{"garbled up to the key table", 0, 7}}) {
    SCOPED_TRACE(c.what);
    sim::SimulatedKeyboard::Faults faults;
    faults.unplugAfterRequests = c.unplugAfter;
    faults.corruptRequests = c.garbled;
    keyboard_.SetFaults(faults);
    EXPECT_EQ(Run({"read"}), kFailure);
    EXPECT_NE(err_.str().find("run read again"), std::string::npos) << err_.str();
    EXPECT_EQ(out_.str().find("firmware"), std::string::npos) << out_.str();
    EXPECT_EQ(out_.str().find("固件更新"), std::string::npos) << out_.str();
    EXPECT_FALSE(fs::exists(home_ / "keymap.bin"));
    keyboard_.SetFaults({});
    keyboard_.Plug();
  }
}

TEST_F(KeyboardFaults, FactoryResetSaysWhatHappened) {
  ASSERT_EQ(Run({"read"}), kSuccess);
  ASSERT_EQ(Run({"assign", "Esc", "folder", "/tmp"}), kSuccess);
  // On the keyboard too: one that still held the factory keys would read back as reset.
  ASSERT_EQ(Run({"apply"}), kSuccess);
  const auto before = ReadBytes(home_ / "keymap.bin");

  // A garbled request: the keyboard ignores it and acknowledges nothing.
  sim::SimulatedKeyboard::Faults garbled;
  garbled.corruptRequests = 1;
  keyboard_.SetFaults(garbled);
  EXPECT_EQ(Run({"reset"}), kNotAcknowledged);
  EXPECT_NE(err_.str().find("did not acknowledge the factory reset"), std::string::npos) << err_.str();
  EXPECT_EQ(out_.str().find("restored"), std::string::npos) << out_.str();
  EXPECT_EQ(ReadBytes(home_ / "keymap.bin"), before);

  // Taken, then gone before the read-back.
  sim::SimulatedKeyboard::Faults gone;
  gone.unplugAfterRequests = 4;
  keyboard_.SetFaults(gone);
  EXPECT_EQ(Run({"reset"}), kFailure);
  EXPECT_NE(err_.str().find("took the factory reset but could not be read back"), std::string::npos) << err_.str();
  EXPECT_EQ(out_.str().find("restored"), std::string::npos) << out_.str();
}

}  // namespace
}  // namespace velmora::cli

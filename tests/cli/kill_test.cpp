// SIGKILL at random moments during every command that saves: afterwards every data file holds
// its old content or its new content, whole; after the next start no temporary file is left and
// the macro slots in keymap.bin agree with MacroDefine.bin.
// VELMORA_KILL_ROUNDS sets the kills per command (default 14: 15 commands, 210 kills).
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>
#include <set>
#include <thread>

#include "cli_process.h"
#include "core/macro/macro_slots.h"
#include "core/model/data_files.h"
#include "core/model/safe_file.h"
#include "core/profile/profile_manager.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using cli_process::Snapshot;

constexpr const char* kSimName = "keyboard.sim";  // beside the data folder, not in it

struct SavingCommand {
  std::vector<std::string> args;  // after --home HOME (and --sim SIM where "@sim" stands)
};

std::vector<std::string> Expand(const SavingCommand& c, const fs::path& home) {
  std::vector<std::string> args = {"--home", home.string()};
  for (const auto& a : c.args) {
    if (a == "@sim") {
      args.push_back("--sim");
      args.push_back((home.parent_path() / kSimName).string());
    } else {
      args.push_back(a);
    }
  }
  return args;
}

int RoundsPerCommand() {
  const char* text = std::getenv("VELMORA_KILL_ROUNDS");
  return text ? std::max(1, std::atoi(text)) : 14;
}

std::size_t ProfileCount(const Snapshot& s) {
  std::size_t n = 0;
  for (const auto& [name, content] : s) n += name.starts_with("Configure/") && name.ends_with(".bin");
  return n;
}

// The macro slots of keymap.bin and MacroDefine.bin as one pair of byte strings.
std::pair<std::string, std::string> MacroPair(const fs::path& home) {
  auto config = std::make_unique<Configuration>();
  auto library = std::make_unique<MacroLibrary>();
  LoadMacroLibrary(home, *library);
  LoadKeymap(home, *config, KeymapLoadMode::Normal);
  std::string slots;
  for (std::size_t k = 0; k < image_layout::kMacroSlotCount; ++k) {
    const auto slot = config->image.MacroSlot(k);
    slots.append(slot.begin(), slot.end());
  }
  return {slots, std::string(library->bytes.begin(), library->bytes.end())};
}

int Leftovers(const fs::path& home) {
  int n = fs::exists(home / kMacroCommitMarkName) ? 1 : 0;
  for (const auto& entry : fs::recursive_directory_iterator(home)) {
    n += IsLeftoverTempName(entry.path().filename().string()) ? 1 : 0;
  }
  return n;
}

class KillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work = cli_process::MakeTempFolder("kill");
    ASSERT_FALSE(work.empty());
    log = work / "log";
    seed = work / "seed" / "home";
    fs::create_directories(seed / kProfileFolderName);
    // A configuration with a macro, an assignment, a profile and a keyboard that was read.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"@sim", "read"},
             {"macro", "add", "first", "dn:A", "delay:200", "up:A"},
             {"macro", "add", "second", "dn:B", "up:B"},
             {"assign", "Esc", "key", "B"},
             {"profile", "new"},
             {"profile", "new"}}) {
      ASSERT_EQ(cli_process::Run(Expand({args}, seed), log), 0) << args[0] << cli_process::ReadText(log);
    }
  }
  void TearDown() override { fs::remove_all(work); }

  // A fresh copy of the seed (data folder and keyboard file) under a new name.
  fs::path Copy(const std::string& name) {
    const fs::path parent = work / name;
    fs::remove_all(parent);
    fs::create_directories(parent);
    fs::copy(seed, parent / "home", fs::copy_options::recursive);
    fs::copy_file(seed.parent_path() / kSimName, parent / kSimName);
    return parent / "home";
  }

  fs::path work, log, seed;
};

TEST_F(KillTest, EveryFileIsOldOrNewAndWholeAfterAKillAtAnyMoment) {
  const std::vector<SavingCommand> commands = {
      {{"set", "effect=3", "speed=2"}},
      {{"assign", "Esc", "key", "C"}},
      {{"assign", "Y", "macro", "1"}},
      {{"macro", "add", "third", "dn:C", "delay:300", "up:C"}},
      {{"macro", "rename", "0", "renamed"}},
      {{"macro", "delete", "0"}},
      {{"profile", "new"}},
      {{"profile", "copy", "Profile_1"}},
      {{"profile", "save", "Profile_1"}},
      {{"profile", "load", "Profile_2"}},
      {{"profile", "rename", "Profile_1", "Other"}},
      {{"profile", "delete", "Profile_1"}},
      {{"@sim", "apply"}},
      {{"@sim", "read"}},
      {{"@sim", "reset"}},
  };
  const Snapshot before = cli_process::Take(seed);
  const unsigned seedValue = std::random_device{}();
  std::mt19937 rng(seedValue);
  int kills = 0, torn = 0, outOfStep = 0, leftovers = 0;

  for (const SavingCommand& command : commands) {
    // The new state, and how long the command takes when nothing stops it.
    const fs::path finished = Copy("finished");
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(cli_process::Run(Expand(command, finished), log), 0) << command.args[0] << cli_process::ReadText(log);
    const auto took = std::chrono::steady_clock::now() - start;
    const Snapshot after = cli_process::Take(finished);
    const auto pairBefore = MacroPair(seed);
    const auto pairAfter = MacroPair(finished);
    std::string what;
    for (const auto& a : command.args) what += a + " ";

    std::uniform_int_distribution<long> moment(0, std::chrono::duration_cast<std::chrono::microseconds>(took).count() * 6 / 5);
    for (int round = 0; round < RoundsPerCommand(); ++round) {
      const fs::path home = Copy("killed");
      const pid_t pid = cli_process::Start(Expand(command, home), log);
      ASSERT_GT(pid, 0);
      std::this_thread::sleep_for(std::chrono::microseconds(moment(rng)));
      ::kill(pid, SIGKILL);
      cli_process::Wait(pid);
      ++kills;

      // Each file as it was or as the finished run left it; the profile count likewise (a rename
      // that copies would show both names).
      auto check = [&](const char* when) {
        const Snapshot now = cli_process::Take(home);
        std::set<std::string> names;
        for (const auto& s : {before, after, now}) for (const auto& [name, content] : s) names.insert(name);
        for (const std::string& name : names) {
          if (IsLeftoverTempName(fs::path(name).filename().string()) ||
              name == kMacroCommitMarkName) {
            continue;
          }
          const auto get = [&](const Snapshot& s) { return s.contains(name) ? s.at(name) : std::string("<absent>"); };
          if (get(now) != get(before) && get(now) != get(after)) {
            ++torn;
            ADD_FAILURE() << what << when << ": " << name << " is neither old nor new (" << get(now).size() << " bytes)";
          }
        }
        const std::size_t profiles = ProfileCount(now);
        if (profiles != ProfileCount(before) && profiles != ProfileCount(after)) {
          ++torn;
          ADD_FAILURE() << what << when << ": " << profiles << " profiles";
        }
      };
      check(" killed");
      // The next start: a command that only reads, finding the folder free, tidies it.
      ASSERT_EQ(cli_process::Run({"--home", home.string(), "show"}, log), 0) << cli_process::ReadText(log);
      check(" after the next start");
      // Slots and library both old or both new: never the slots of one with the library of the other.
      const auto pairNow = MacroPair(home);
      const int pair = pairNow == pairBefore || pairNow == pairAfter ? 0 : 1;
      int left = Leftovers(home);
      for (const auto& [name, content] : cli_process::Take(home)) {
        if (!before.contains(name) && !after.contains(name) && !IsLeftoverTempName(fs::path(name).filename().string())) {
          ++left;
          ADD_FAILURE() << what << ": " << name << " is left after the next start";
        }
      }
      outOfStep += pair;
      leftovers += left;
      EXPECT_EQ(pair, 0) << what << ": slots and library out of step after the next start";
      EXPECT_EQ(left, 0) << what << ": temporary files or the commit mark left after the next start";
    }
  }
  std::cout << "kill test (seed " << seedValue << "): " << kills << " kills over " << commands.size()
            << " commands, " << torn << " files neither old nor new, " << outOfStep << " pairs out of step, "
            << leftovers << " leftovers after the next start\n";
}

}  // namespace
}  // namespace velmora

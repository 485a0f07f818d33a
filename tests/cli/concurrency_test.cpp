// Several commands on one data folder at once: every change a command reported as done is still
// there when they have all finished (no lost updates). VELMORA_CONCURRENCY_ROUNDS sets the rounds
// (default 50).
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <algorithm>
#include <memory>

#include "cli_process.h"
#include "core/macro/macro_library.h"
#include "core/model/data_files.h"
#include "core/model/key_tables.h"
#include "core/model/utf16.h"
#include "core/profile/profile_manager.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

int Rounds() {
  const char* text = std::getenv("VELMORA_CONCURRENCY_ROUNDS");
  return text ? std::max(1, std::atoi(text)) : 50;
}

struct Change {
  std::vector<std::string> args;
  std::string kind;  // what to look for afterwards
  std::string value;
  pid_t pid = -1;
  int status = -1;
};

TEST(Concurrency, NoChangeReportedAsDoneIsLost) {
  const fs::path work = cli_process::MakeTempFolder("concurrency");
  ASSERT_FALSE(work.empty());
  const fs::path log = work / "log";
  int lost = 0, done = 0, refused = 0;
  for (int round = 0; round < Rounds(); ++round) {
    const fs::path home = work / ("round-" + std::to_string(round));
    fs::create_directories(home / kProfileFolderName);
    const std::string sim = (work / ("round-" + std::to_string(round) + ".sim")).string();
    const std::string h = home.string();
    // The commands that change the configuration work on one read from the keyboard.
    ASSERT_EQ(cli_process::Run({"--home", h, "--sim", sim, "read"}, log), 0) << cli_process::ReadText(log);
    // Two different keys each round, so that both assignments must survive.
    const std::size_t keyA = 1 + (round % 12), keyB = 40 + (round % 12);
    std::vector<Change> changes = {
        {{"--home", h, "assign", std::to_string(keyA), "key", "B"}, "key", std::to_string(keyA)},
        {{"--home", h, "assign", std::to_string(keyB), "key", "C"}, "keyC", std::to_string(keyB)},
        {{"--home", h, "macro", "add", "one", "dn:A", "up:A"}, "macro", "one"},
        {{"--home", h, "macro", "add", "two", "dn:C", "up:C"}, "macro", "two"},
        {{"--home", h, "profile", "new"}, "profile", ""},
        {{"--home", h, "profile", "new"}, "profile", ""},
        {{"--home", h, "set", "effect=" + std::to_string(2 + round % 4)}, "effect", std::to_string(2 + round % 4)},
        {{"--home", h, "--sim", sim, "apply"}, "apply", ""},
    };
    for (Change& c : changes) c.pid = cli_process::Start(c.args, log);
    for (Change& c : changes) c.status = cli_process::Wait(c.pid);

    auto config = std::make_unique<Configuration>();
    auto library = std::make_unique<MacroLibrary>();
    LoadKeymap(home, *config, KeymapLoadMode::Normal);
    LoadMacroLibrary(home, *library);
    const ProfileManager profiles(home / kProfileFolderName);
    std::size_t profilesMade = 0;
    for (const Change& c : changes) {
      std::string what;
      for (const auto& a : c.args) what += a + " ";
      if (c.status != 0) {
        // Refusing is allowed (the folder was busy for too long); claiming success wrongly is not.
        EXPECT_EQ(c.status, 1) << what << cli_process::ReadText(log);
        ++refused;
        continue;
      }
      ++done;
      bool kept = true;
      if (c.kind == "key") {
        kept = KeyEntryValue(config->image, std::stoul(c.value))[2] == 0x05;  // B's usage code
      } else if (c.kind == "keyC") {
        kept = KeyEntryValue(config->image, std::stoul(c.value))[2] == 0x06;  // C's usage code
      } else if (c.kind == "macro") {
        kept = false;
        for (std::size_t i = 0; i < library->MacroCount(); ++i) kept = kept || library->Record(i).Name() == Utf8ToUtf16(c.value);
      } else if (c.kind == "profile") {
        ++profilesMade;
      } else if (c.kind == "effect") {
        kept = std::to_string(config->image.LightEffect()) == c.value ||
               std::ranges::any_of(changes, [](const Change& o) { return o.kind == "effect" && o.status != 0; });
      }
      if (!kept) {
        ++lost;
        ADD_FAILURE() << "round " << round << ": " << what << "reported success but its change is gone";
      }
    }
    if (profiles.Profiles().size() != profilesMade) {
      ++lost;
      ADD_FAILURE() << "round " << round << ": " << profilesMade << " profiles made, "
                    << profiles.Profiles().size() << " in the folder";
    }
  }
  std::cout << "concurrency test: " << Rounds() << " rounds of 8 concurrent commands, " << done
            << " reported done, " << refused << " refused, " << lost << " lost updates that reported success\n";
  fs::remove_all(work);
}

}  // namespace
}  // namespace velmora

// A keyboard that is present but cannot be opened (no access to its hidraw nodes) is told apart
// from one that is absent: the message names the missing udev rule and how to install it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/run_cli.h"
#include "core/sim/simulated_keyboard.h"

namespace velmora::cli {
namespace {

namespace fs = std::filesystem;

// Lists the simulated keyboard's interfaces, as the system does, but opens none of them: what a
// user without the udev rule's access sees.
class RefusingOpener : public HidOpener {
 public:
  std::unique_ptr<HidDevice> Open(const std::string&) override { return nullptr; }
};

class KeyboardAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::temp_directory_path() /
            ("velmora-cli-access-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(home_);
    fs::create_directories(home_);
  }
  void TearDown() override { fs::remove_all(home_); }

  int Run(const std::string& command) {
    const std::vector<std::string> args = {"--home", home_.string(), command};
    err_.str({});
    std::ostringstream out;
    const Console io{out, err_};
    KeyboardTransport transport{keyboard_, opener_};
    return RunCli(args, home_, io, &transport);
  }

  fs::path home_;
  sim::SimulatedKeyboard keyboard_;
  RefusingOpener opener_;
  std::ostringstream err_;
};

TEST_F(KeyboardAccess, AKeyboardThatCannotBeOpenedNamesTheUdevRuleAndHowToInstallIt) {
  for (const char* command : {"read", "apply", "reset"}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(Run(command), kNoKeyboard);
    const std::string message = err_.str();
    EXPECT_EQ(message.find("not found"), std::string::npos) << message;
    EXPECT_NE(message.find("cannot be opened"), std::string::npos) << message;
    EXPECT_NE(message.find("/etc/udev/rules.d/60-velmora.rules"), std::string::npos) << message;
    EXPECT_NE(message.find(R"(SUBSYSTEM=="hidraw", ATTRS{idVendor}=="04d9", ATTRS{idProduct}=="a123", TAG+="uaccess")"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("udevadm control --reload-rules"), std::string::npos) << message;
  }
}

TEST_F(KeyboardAccess, AnAbsentKeyboardIsStillReportedAsNotFound) {
  keyboard_.Unplug();
  EXPECT_EQ(Run("read"), kNoKeyboard);
  EXPECT_NE(err_.str().find("not found"), std::string::npos) << err_.str();
  EXPECT_EQ(err_.str().find("udev"), std::string::npos) << err_.str();
}

}  // namespace
}  // namespace velmora::cli

// velmora-cli on the system's own HID transport where no keyboard is attached (a Windows test
// machine, or wine): every device command and doctor say so and write no data file.
#ifdef _WIN32
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/run_cli.h"
#include "core/model/data_files.h"
#include "core/model/utf8_path.h"

namespace velmora::cli {
namespace {

namespace fs = std::filesystem;

TEST(SystemKeyboard, WithoutAKeyboardEveryDeviceCommandSaysItWasNotFound) {
  const fs::path home = fs::temp_directory_path() /
                        ("velmora-no-keyboard-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(home);
  fs::create_directories(home);
  for (const char* command : {"read", "apply", "reset"}) {
    SCOPED_TRACE(command);
    std::ostringstream out, err;
    const Console io{out, err};
    const std::vector<std::string> args = {"--home", PathToUtf8(home), command};
    EXPECT_EQ(RunCli(args, home, io), kNoKeyboard);
    EXPECT_NE(err.str().find("the keyboard was not found"), std::string::npos) << err.str();
    // Only the folder lock's own file may be there: no data file was written.
    EXPECT_FALSE(fs::exists(home / kKeymapFileName));
    EXPECT_FALSE(fs::exists(home / kMacroFileName));
  }
  fs::remove_all(home);
}

TEST(SystemKeyboard, WithoutAKeyboardDoctorSaysItWasNotFoundAndReadsNothing) {
  const fs::path home = fs::temp_directory_path() /
                        ("velmora-doctor-no-keyboard-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(home);
  fs::create_directories(home);
  std::ostringstream out, err;
  const Console io{out, err};
  const std::vector<std::string> args = {"--home", PathToUtf8(home), "doctor", "--read"};
  EXPECT_EQ(RunCli(args, home, io), kNoKeyboard);
  EXPECT_NE(out.str().find("\u2717 keyboard: the keyboard was not found"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("\u2013 link: not run"), std::string::npos) << out.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_FALSE(fs::exists(home / kKeymapFileName));
  fs::remove_all(home);
}

}  // namespace
}  // namespace velmora::cli
#endif

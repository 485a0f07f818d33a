// Names that the system's narrow code page cannot hold (Chinese profile names, a data folder and
// host-action paths in Chinese) go through velmora-cli unchanged: in the arguments, in the files
// on disk, in keymap.bin and in what it prints. On Windows the program itself is also started
// with such arguments, as a user's command line gives them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "cli/exit_status.h"
#include "cli/run_cli.h"
#include "cli/utf8_chunks.h"
#include "core/model/utf16.h"
#include "core/model/utf8_path.h"
#include "core/sim/simulated_keyboard.h"

namespace velmora::cli {
namespace {

namespace fs = std::filesystem;

// Output reaches the console in pieces; a character cut between two pieces waits for its rest.
TEST(WholeUtf8Length, AWriteEndsOnlyAfterAWholeCharacter) {
  const std::string name = "复制 🎮";  // E5 A4 8D E5 88 B6 20 F0 9F 8E AE
  struct Case {
    std::size_t given, whole;
  } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 3}, {4, 3}, {6, 6}, {7, 7}, {8, 7}, {10, 7}, {11, 11}};
  for (const Case& c : cases) EXPECT_EQ(WholeUtf8Length(name.substr(0, c.given)), c.whole) << c.given;
  // Bytes that no further byte can complete are not held back.
  EXPECT_EQ(WholeUtf8Length("a\x80\x80\x80\x80"), 5u);
  EXPECT_EQ(WholeUtf8Length("a\xFF"), 2u);
  EXPECT_EQ(WholeUtf8Length("\xE5\xA4\xE5"), 2u);
}

class UnicodeNames : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::temp_directory_path() /
            PathFromUtf8("velmora-名字 " + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(home_);
    fs::create_directories(home_ / "Configure");
  }
  void TearDown() override { fs::remove_all(home_); }

  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--home", PathToUtf8(home_)});
    out_.str({});
    err_.str({});
    const Console io{out_, err_};
    KeyboardTransport transport{keyboard_, keyboard_};
    return RunCli(args, home_, io, &transport);
  }

  fs::path home_;
  sim::SimulatedKeyboard keyboard_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(UnicodeNames, ProfilesAreCreatedCopiedRenamedAndListedByTheirOwnNames) {
  ASSERT_EQ(Run({"profile", "new"}), kSuccess) << err_.str();
  ASSERT_EQ(Run({"profile", "copy", "Profile_1"}), kSuccess) << err_.str();
  EXPECT_EQ(out_.str(), "复制 Profile_1\n");
  ASSERT_EQ(Run({"profile", "copy", "复制 Profile_1"}), kSuccess) << err_.str();
  EXPECT_EQ(out_.str(), "复制 复制 Profile_1\n");
  ASSERT_EQ(Run({"profile", "rename", "复制 复制 Profile_1", "游戏 配置 🎮"}), kSuccess) << err_.str();

  ASSERT_EQ(Run({"profile", "list"}), kSuccess) << err_.str();
  EXPECT_EQ(out_.str(), "Profile_1\n复制 Profile_1\n游戏 配置 🎮\n");
  for (const char* file : {"Profile_1.bin", "复制 Profile_1.bin", "游戏 配置 🎮.bin"}) {
    EXPECT_TRUE(fs::is_regular_file(home_ / "Configure" / PathFromUtf8(file))) << file;
  }
  EXPECT_FALSE(fs::exists(home_ / "Configure" / PathFromUtf8("复制 复制 Profile_1.bin")));
}

TEST_F(UnicodeNames, AHostActionPathIsStoredAndShownAsGiven) {
  const fs::path program = home_ / PathFromUtf8("工具 folder") / PathFromUtf8("启动 it.exe");
  fs::create_directories(program.parent_path());
  std::ofstream(program) << "MZ";
  fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add);
  ASSERT_EQ(Run({"read"}), kSuccess) << err_.str();
  ASSERT_EQ(Run({"assign", "F1", "program", PathToUtf8(program)}), kSuccess) << err_.str();
  ASSERT_EQ(Run({"show"}), kSuccess) << err_.str();
  EXPECT_NE(out_.str().find(PathToUtf8(program)), std::string::npos) << out_.str();
}

TEST_F(UnicodeNames, AMessageNamesThePathAsGiven) {
  const fs::path missing = home_ / PathFromUtf8("不在这里");
  std::vector<std::string> args = {"--home", PathToUtf8(missing), "show"};
  const Console io{out_, err_};
  EXPECT_EQ(RunCli(args, home_, io), kBadArgument);
  EXPECT_NE(err_.str().find(PathToUtf8(missing)), std::string::npos) << err_.str();
}

#ifdef _WIN32
// velmora-cli.exe started with a UTF-16 command line, as a console or Explorer starts it; its
// output is read from a pipe, which receives UTF-8.
std::string RunProgram(const std::u16string& commandLine, DWORD& status) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return "pipe failed";
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process{};
  std::wstring line(commandLine.begin(), commandLine.end());
  const BOOL started =
      CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
  CloseHandle(writeEnd);
  std::string output;
  if (started) {
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) && got > 0) output.append(chunk, got);
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  } else {
    output = "could not start velmora-cli";
  }
  CloseHandle(readEnd);
  std::erase(output, '\r');  // the C run-time writes text lines with CR LF
  return output;
}

std::u16string Quoted(const fs::path& p) { return u"\"" + Utf8ToUtf16(PathToUtf8(p)) + u"\""; }

TEST_F(UnicodeNames, TheProgramTakesItsArgumentsFromTheUtf16CommandLine) {
  // The build names the program with the build machine's path; a cross build run under wine
  // reaches that through drive Z:.
  fs::path exe = PathFromUtf8(VELMORA_CLI_PATH);
  if (!exe.has_root_name()) exe = fs::path("Z:") / exe;
  exe.make_preferred();
  const std::u16string program = Quoted(exe) + u" --home " + Quoted(home_);
  DWORD status = 99;
  EXPECT_EQ(RunProgram(program + u" profile new", status), "Profile_1\n");
  EXPECT_EQ(RunProgram(program + u" profile copy Profile_1", status), "复制 Profile_1\n");
  EXPECT_EQ(status, 0u);
  EXPECT_EQ(RunProgram(program + u" profile rename \"复制 Profile_1\" \"游戏 配置\"", status), "");
  EXPECT_EQ(status, 0u);
  EXPECT_EQ(RunProgram(program + u" profile list", status), "Profile_1\n游戏 配置\n");
  EXPECT_TRUE(fs::is_regular_file(home_ / "Configure" / PathFromUtf8("游戏 配置.bin")));
}
#endif

}  // namespace
}  // namespace velmora::cli

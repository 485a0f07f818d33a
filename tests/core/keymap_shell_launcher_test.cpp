// The shell launcher of Windows: what the shell is asked for, for each host action. The requests
// are recorded instead of carried out, so these run on every system.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#endif

#include "core/keymap/host_actions.h"
#include "core/keymap/shell_launcher.h"
#include "core/model/configuration.h"
#include "core/model/key_tables.h"
#include "core/model/utf16.h"
#include "core/model/utf8_path.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

std::u16string Text(const fs::path& p) { return Utf8ToUtf16(PathToUtf8(p)); }

TEST(WindowsCommandLine, EachArgumentComesBackAsGiven) {
  struct Case {
    std::vector<std::string> arguments;
    std::u16string line;
  } cases[] = {
      {{}, u""},
      {{"a", "b"}, u"a b"},
      {{""}, u"\"\""},
      {{"two words"}, u"\"two words\""},
      {{"say \"hi\""}, u"\"say \\\"hi\\\"\""},
      {{R"(C:\a\b)"}, u"C:\\a\\b"},                             // backslashes alone stay as they are
      {{R"(C:\My Tools\)"}, u"\"C:\\My Tools\\\\\""},            // doubled before the closing quote
      {{R"(a\"b c)"}, u"\"a\\\\\\\"b c\""},                      // and before an escaped quote
      {{"复制 Profile_1", "x;y&z|w"}, u"\"复制 Profile_1\" x;y&z|w"},  // no shell between: taken as text
  };
  for (const Case& c : cases) {
    const std::u16string line = WindowsCommandLine(c.arguments);
    EXPECT_EQ(line, c.line) << Utf16ToUtf8(line);
#ifdef _WIN32
    // Windows's own parser splits it back (after a program name, as a started program sees it).
    const std::u16string whole = u"prog.exe " + line;
    int count = 0;
    LPWSTR* parsed = CommandLineToArgvW(reinterpret_cast<const wchar_t*>(whole.c_str()), &count);
    ASSERT_NE(parsed, nullptr);
    std::vector<std::string> back;
    for (int i = 1; i < count; ++i) back.push_back(Utf16ToUtf8(reinterpret_cast<const char16_t*>(parsed[i])));
    LocalFree(parsed);
    EXPECT_EQ(back, c.arguments) << Utf16ToUtf8(line);
#endif
  }
}

class ShellRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           PathFromUtf8("velmora-shell-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    folder = root / PathFromUtf8("复制 工具; $(x) & y");
    fs::remove_all(root);
    fs::create_directories(folder);
    program = folder / PathFromUtf8("运行 it.exe");
    song = folder / PathFromUtf8("歌 song's.mp3");
    std::ofstream(program) << "MZ";
    std::ofstream(song) << "ID3";
  }
  void TearDown() override { fs::remove_all(root); }

  fs::path root, folder, program, song;
  std::vector<ShellRequest> requests;
  bool accept = true;
  ShellLauncher launcher{[this](const ShellRequest& r) {
    requests.push_back(r);
    return accept;
  }};
};

TEST_F(ShellRequests, FilesAndFoldersOpenAndProgramsStartInTheirFolder) {
  EXPECT_TRUE(launcher.OpenFile(song));
  EXPECT_TRUE(launcher.OpenFolder(folder));
  EXPECT_TRUE(launcher.StartProgram(program, {"--check", "a b"}, folder));
  EXPECT_TRUE(launcher.StartDetached(program));
  EXPECT_TRUE(launcher.OpenUrl("https://www.example.com/velmora"));
  const std::vector<ShellRequest> expected = {
      {u"open", Text(song), u"", Text(folder)},
      {u"open", Text(folder), u"", u""},
      {u"open", Text(program), u"--check \"a b\"", Text(folder)},
      {u"open", Text(program), u"", u""},
      {u"open", u"https://www.example.com/velmora", u"", u""},
  };
  EXPECT_EQ(requests, expected);

  accept = false;  // what the shell answers is what the launcher answers
  EXPECT_FALSE(launcher.OpenFile(song));
}

TEST_F(ShellRequests, NothingReachesTheShellThatItWouldLookUpElsewhereOrOpenAsSomethingElse) {
  EXPECT_FALSE(launcher.OpenFile(folder / "gone.mp3"));
  EXPECT_FALSE(launcher.OpenFile(folder));           // a folder is no file
  EXPECT_FALSE(launcher.OpenFile(song.filename()));  // a bare name would be searched for
  EXPECT_FALSE(launcher.OpenFile({}));
  EXPECT_FALSE(launcher.OpenFolder(song));
  EXPECT_FALSE(launcher.OpenFolder(folder.filename()));
  EXPECT_FALSE(launcher.StartProgram(folder, {}, {}));
  EXPECT_FALSE(launcher.StartProgram(program.filename(), {}, folder));
  for (const char* url : {"file:///C:/Windows/notepad.exe", "javascript:alert(1)", "https://", "http:///path",
                          "https://host/a b", "https://host/\"x", "mailto:a@b.c", "velmora.example.com"}) {
    EXPECT_FALSE(launcher.OpenUrl(url)) << url;
  }
  EXPECT_TRUE(requests.empty());
}

TEST_F(ShellRequests, AHostActionKeyStartsItsProgramInTheProgramsFolder) {
  KeyActionTable table{};
  RefreshKeyIdentities(table);
  table[63].kind() = static_cast<std::uint8_t>(ActionKind::StartProgram);
  table[63].setPath(Text(program));
  table[64].kind() = static_cast<std::uint8_t>(ActionKind::OpenFolder);
  table[64].setPath(Text(folder));
  ASSERT_EQ(RunHostAction(table, table[63].vk(), launcher), HostActionOutcome::Launched);
  ASSERT_EQ(RunHostAction(table, table[64].vk(), launcher), HostActionOutcome::Launched);
  const std::vector<ShellRequest> expected = {
      {u"open", Text(program), u"", Text(folder)},
      {u"open", Text(folder), u"", u""},
  };
  EXPECT_EQ(requests, expected);
}

}  // namespace
}  // namespace velmora

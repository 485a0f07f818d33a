// Host-side key actions: finding the record for an event byte, splitting its path, and opening it
// through the launcher exactly as stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/keymap/assignment.h"
#include "core/keymap/host_actions.h"
#include "core/keymap/recording_launcher.h"
#include "core/model/key_tables.h"
#include "core/model/utf16.h"
#include "core/model/utf8_path.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Kind = RecordingLauncher::Kind;

// Converts a path to the UTF-16 form a record holds, going through UTF-8 so that the result does
// not depend on the platform's native path characters.
std::u16string Stored(const fs::path& p) { return Utf8ToUtf16(PathToUtf8(p)); }

// Without a separator the whole text becomes the folder and the file stays empty, as for
// "run.exe". A separator at the very start leaves the folder empty, so "/run.sh" gives "" and
// "run.sh".
TEST(SplitStoredPath, AtTheLastSeparatorWithoutIt) {
  struct Case {
    std::u16string path, folder, file;
  } cases[] = {
      {u"C:\\Tools\\run.exe", u"C:\\Tools", u"run.exe"},
      {u"D:\\Music", u"D:", u"Music"},
      {u"D:\\", u"D:", u""},
      {u"run.exe", u"run.exe", u""},
      {u"", u"", u""},
      {u"/home/user/My Music/a b.mp3", u"/home/user/My Music", u"a b.mp3"},
      {u"/run.sh", u"", u"run.sh"},
  };
  for (const Case& c : cases) {
    const SplitHostPath split = SplitStoredPath(c.path);
    EXPECT_EQ(split.folder, c.folder) << Utf16ToUtf8(c.path);
    EXPECT_EQ(split.file, c.file) << Utf16ToUtf8(c.path);
  }
}

// The names contain quotes, blanks and shell commands. They must reach the launcher as plain path
// text, since a shell would split them or run the parts in between.
class HostActions : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("velmora-host-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())) /
             "My Tools; $(touch pwned)";
    // Removes the parent, because the test's folder is nested one level below the directory named
    // after the test.
    fs::remove_all(folder.parent_path());
    fs::create_directories(folder);
#ifdef _WIN32
    program = folder / "run 'it'; del & rd ^ %x% `x`.exe";  // a Windows name cannot hold quotes
#else
    program = folder / "run \"it\"; rm -rf ~ `x`.sh";
#endif
    // The file has to exist: a stored path that leads nowhere is reported as MissingPath before
    // the launcher is called.
    std::ofstream(program) << "#!/bin/sh\n";
    song = folder / "song's name.mp3";
    std::ofstream(song) << "ID3";
    RefreshKeyIdentities(table);
  }
  void TearDown() override { fs::remove_all(folder.parent_path()); }

  // Writes the record directly instead of using ApplyAssignment, which lets a test give key 100 an
  // action that the dialog's path would refuse.
  void Assign(std::size_t key, ActionKind kind, const fs::path& path) {
    table[key].kind() = static_cast<std::uint8_t>(kind);
    table[key].setPath(Stored(path));
  }

  fs::path folder, program, song;
  KeyActionTable table{};
  RecordingLauncher launcher;
};

TEST_F(HostActions, EachKindOpensTheStoredPathExactly) {
  struct Case {
    ActionKind kind;
    fs::path* path;
    Kind call;
  } cases[] = {
      {ActionKind::PlaySound, &song, Kind::OpenFile},
      {ActionKind::OpenFile, &song, Kind::OpenFile},
      {ActionKind::OpenFolder, &folder, Kind::OpenFolder},
      {ActionKind::StartProgram, &program, Kind::StartProgram},
  };
  for (const Case& c : cases) {
    launcher.calls.clear();
    Assign(63, c.kind, *c.path);
    // 'A' is the vk of key 63, the record filled just above. The event byte finds the record; the
    // key's index is never passed.
    EXPECT_EQ(RunHostAction(table, 'A', launcher), HostActionOutcome::Launched);
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].kind, c.call);
    EXPECT_EQ(launcher.calls[0].path, *c.path);
    if (c.call == Kind::StartProgram) {
      // A program's path is not split at its blanks, so nothing of it may turn up as an argument.
      // The program starts in its own folder.
      EXPECT_TRUE(launcher.calls[0].arguments.empty());
      EXPECT_EQ(launcher.calls[0].workingFolder, folder);
    }
  }
  EXPECT_FALSE(fs::exists(folder / "pwned"));
}

// Keys 100 and 101 both carry vk 93, so one event byte matches two records and the search order
// decides between them.
TEST_F(HostActions, TheFirstRecordOfAHostKindWithTheEventByteRuns) {
  Assign(100, ActionKind::OpenFile, song);  // key 100 never gets one in practice; the lower index wins
  Assign(101, ActionKind::StartProgram, program);
  RunHostAction(table, 93, launcher);
  ASSERT_EQ(launcher.calls.size(), 1u);
  EXPECT_EQ(launcher.calls[0].kind, Kind::OpenFile);
  EXPECT_EQ(FindHostActionRecord(table, 93), 100u);

  // An incomplete record is passed over and does not end the search, so the match moves on to 101.
  table[100].kind() = static_cast<std::uint8_t>(ActionKind::Incomplete);
  EXPECT_EQ(FindHostActionRecord(table, 93), 101u);
  table[101].kind() = static_cast<std::uint8_t>(ActionKind::BasicFunction);
  EXPECT_EQ(RunHostAction(table, 93, launcher), HostActionOutcome::NoAction);
  // Key 63 has the matching vk but no action kind. A matching vk alone is not enough to launch
  // something.
  EXPECT_EQ(RunHostAction(table, 'A', launcher), HostActionOutcome::NoAction);
  EXPECT_EQ(launcher.calls.size(), 1u);
}

TEST_F(HostActions, AMissingEmptyOrRelativePathDoesNothingAndSaysNothing) {
  // The last path is relative on systems without drive letters, so it is refused there for its
  // form and not just because the file is absent.
  for (const fs::path& path : {folder / "gone.exe", fs::path(), fs::path("run.exe"), fs::path("C:\\Tools\\run.exe")}) {
    Assign(63, ActionKind::StartProgram, path);
    EXPECT_EQ(RunHostAction(table, 'A', launcher), HostActionOutcome::MissingPath) << path;
  }
  EXPECT_TRUE(launcher.calls.empty());
}

TEST_F(HostActions, ARefusedStartIsReported) {
  // Makes the recording launcher refuse. The path exists, so the outcome must be LaunchFailed and
  // not MissingPath.
  launcher.result = false;
  Assign(63, ActionKind::OpenFolder, folder);
  EXPECT_EQ(RunHostAction(table, 'A', launcher), HostActionOutcome::LaunchFailed);
}

// Joins the two halves: the assignment writes event byte 93 into the entry and the path into the
// record, and the lookup must lead from that byte back to the path.
TEST_F(HostActions, AnAssignedProgramRunsWhenItsKeyIsReported) {
  Configuration config;
  config.table = table;
  AssignmentRequest request;
  request.choice = AssignmentChoice::StartProgram;
  request.path = Stored(program);
  const MacroLibrary macros;
  ApplyAssignment(config, macros, BuildKeyNameTable(), 101, request, folder);
  EXPECT_EQ(KeyEntryValue(config.image, 101), (KeyEntry{10, 0, 93, 0}));
  // The keyboard reports the entry's b2 as event byte.
  EXPECT_EQ(RunHostAction(config.table, KeyEntryValue(config.image, 101)[2], launcher), HostActionOutcome::Launched);
  ASSERT_EQ(launcher.calls.size(), 1u);
  EXPECT_EQ(launcher.calls[0].path, program);
}

TEST(CheckHostPath, RefusesWhatTheRecordCannotHoldWhole) {
  // The slash and 254 letters make 255 units, the longest path that fits. One more letter gives
  // 256 and leaves no room for the terminator.
  const std::u16string fits = u"/" + std::u16string(254, u'a');
  struct Case {
    std::u16string path;
    HostPathProblem expected;
  } cases[] = {
      {u"/home/u/notes.txt", HostPathProblem::None},
      {fits, HostPathProblem::None},  // 255 units: the terminator takes the record's last unit
      {fits + u"a", HostPathProblem::TooLong},
      {u"C:\\new\\notes.txt", HostPathProblem::None},  // backslashes, no line break
      {u"/home/u/two\nlines", HostPathProblem::ControlCharacter},
      {u"/home/u/tab\there", HostPathProblem::ControlCharacter},
      {u"/home/u/del\x7F", HostPathProblem::ControlCharacter},
      {u"/home/u/\u97F3\u4E50.wav", HostPathProblem::None},
  };
  // Line feed, tab and 0x7F are refused as control characters, while the two non-ASCII characters
  // pass: text beyond ASCII is allowed.
  for (const Case& c : cases) EXPECT_EQ(CheckHostPath(c.path), c.expected) << Utf16ToUtf8(c.path);
}

}  // namespace
}  // namespace velmora

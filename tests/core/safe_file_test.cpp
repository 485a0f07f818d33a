// Saving and loading in a hostile folder: targets that are not plain files, links, FIFOs, files
// left by killed saves, cut-short macro commits, and a second program holding the folder. What
// only POSIX systems have is in safe_file_posix_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "core/macro/macro_slots.h"
#include "core/model/data_files.h"
#include "core/model/data_folder.h"
#include "core/model/folder_lock.h"
#include "core/model/safe_file.h"
#include "core/model/folder_lock_platform.h"
#include "core/model/this_process.h"
#include "core/profile/profile_manager.h"
#include "temp_folder_test.h"
#include "test_files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

using test_files::Bytes;
using test_files::Names;
using test_files::Put;

using SafeFiles = test_files::TempFolderTest;

// Every case goes through a save and a read, and both must name what is in the way. The kind of
// the entry is noted before the save and compared after it, so a save that swapped the directory
// or FIFO for a plain file would show.
TEST_F(SafeFiles, ATargetThatIsNoPlainFileIsReportedAndLeftAlone) {
  struct Case {
    const char* what;
    bool (*make)(const fs::path&);  // false where the system has no such thing
    const char* problem;
  };
  const Case cases[] = {
      {"directory", [](const fs::path& p) { return fs::create_directory(p); }, "is a directory"},
      {"FIFO", test_files::MakeFifo, "is a FIFO"},
  };
  std::vector<std::string> made;
  for (const Case& c : cases) {
    const fs::path target = folder / (std::string(c.what) + ".bin");
    // A system that cannot make this kind of entry skips the case, and its name is then not
    // expected in the folder either.
    if (!c.make(target)) continue;
    made.push_back(target.filename().string());
    const auto kind = fs::symlink_status(target).type();
    std::string problem;
    // Real content, so that the refusal comes from the target and not from there being nothing to
    // write.
    const std::vector<std::uint8_t> content(100, 7);
    EXPECT_FALSE(WriteFileAtomically(target, {content}, &problem)) << c.what;
    EXPECT_NE(problem.find(target.string() + ": " + c.problem), std::string::npos) << problem;
    EXPECT_EQ(fs::symlink_status(target).type(), kind) << c.what;

    std::vector<std::uint8_t> dest(16);
    const FileRead read = ReadRegularFile(target, dest);  // a FIFO must not block here
    EXPECT_EQ(read.status, FileReadStatus::Unreadable) << c.what;
    EXPECT_NE(read.problem.find(c.problem), std::string::npos) << read.problem;
  }
  // Nothing was left beside them.
  std::ranges::sort(made);
  // The whole folder is compared, so a temporary file from a refused save would appear here as an
  // extra name.
  EXPECT_EQ(Names(folder), made);
}

// A leftover is known by its name: a name ending in .bin, or .macro-commit, then ".tmp-" and
// exactly six letters or digits. Each kept name breaks this in one way: no .bin before the suffix,
// only three characters, an underscore among the six, or more text after them.
TEST_F(SafeFiles, LeftoversOfKilledSavesAreRemovedAndNothingElse) {
  fs::create_directory(folder / kProfileFolderName);
  const std::vector<std::string> leftovers = {"keymap.bin.tmp-AbC123", "MacroDefine.bin.tmp-zzzzzz",
                                              ".macro-commit.tmp-Q1w2E3", "Configure/Profile_1.bin.tmp-000000"};
  const std::vector<std::string> kept = {"keymap.bin", "notes.tmp-abcdef", "keymap.bin.tmp-abc", "keymap.bin.tmp-ab_cde",
                                         "Configure/Profile_1.bin", "Configure/x.bin.tmp-AAAAAA.bin"};
  for (const auto& name : leftovers) Put(folder / name, {1});
  for (const auto& name : kept) Put(folder / name, {2});
  // This name fits the pattern, but it belongs to a directory, and the clean-up removes plain
  // files only.
  fs::create_directory(folder / "dir.bin.tmp-Dir123");
  // A link with a fitting name has to stay as well. It leads to keymap.bin, which must not be lost
  // through it.
  const bool linked = test_files::MakeSymlink("keymap.bin", folder / "link.bin.tmp-Lnk123");

  // The count is four, one of them in Configure, so the profile folder is cleaned along with the
  // data folder, and the directory and the link are not counted.
  EXPECT_EQ(RecoverDataFolder(folder).leftoversRemoved, leftovers.size());
  for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(folder / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(folder / name)) << name;
  EXPECT_TRUE(fs::is_directory(folder / "dir.bin.tmp-Dir123"));
  if (linked) {
    EXPECT_TRUE(fs::is_symlink(folder / "link.bin.tmp-Lnk123"));
  }
}

TEST_F(SafeFiles, ASaveRemovesTheLeftoversOfItsOwnKilledSavesWhereverItsFileIs) {
  // Files outside the data folder that are saved the same way: the simulated keyboard's file, an
  // exported profile, and the file a linked keymap.bin leads to.
  for (const char* sub : {"sim", "exports", "elsewhere", "data"}) fs::create_directory(folder / sub);
  // Seen from data, the link leads to elsewhere/real.bin, so the file saved and the file written
  // lie in different folders.
  const bool linked = test_files::MakeSymlink("../elsewhere/real.bin", folder / "data" / "keymap.bin");
  struct Case {
    fs::path saved;       // what is saved
    fs::path written;     // the file that is written
    std::vector<std::string> leftovers;
    std::vector<std::string> kept;  // beside it, of other files or not of a save's pattern
  };
  // The near misses each differ in one point: too few characters, an underscore, one character too
  // many, another file's name, or a name that merely ends in the saved one. "Mine.tmp-000000"
  // lacks the .bin of the saved file, so the full file name has to match, not its stem.
  std::vector<Case> cases = {
      {folder / "sim" / "keyboard", folder / "sim" / "keyboard",
       {"keyboard.tmp-AbC123", "keyboard.tmp-zzzzzz"},
       {"keyboard.tmp-abc", "keyboard.tmp-ab_cde", "keyboard.tmp-AbC123x", "other.tmp-AbC123", "xkeyboard.tmp-AbC123"}},
      {folder / "exports" / "Mine.bin", folder / "exports" / "Mine.bin",
       {"Mine.bin.tmp-000000"},
       {"Mine.bin", "Mine.bin.tmp-00000", "Other.bin.tmp-000000", "Mine.tmp-000000"}},
  };
  if (linked) {
    // Leftovers are named after the file that is really written. In elsewhere the name
    // keymap.bin.tmp-Killed therefore belongs to no save of this target and stays, though
    // keymap.bin is the path given to the save.
    cases.push_back({folder / "data" / "keymap.bin", folder / "elsewhere" / "real.bin",
                     {"real.bin.tmp-Killed"}, {"keymap.bin.tmp-Killed"}});
  }
  for (const Case& c : cases) {
    const fs::path beside = c.written.parent_path();
    for (const auto& name : c.leftovers) Put(beside / name, {1});
    for (const auto& name : c.kept) Put(beside / name, {2});
    ASSERT_TRUE(WriteFileAtomically(c.saved, {std::vector<std::uint8_t>{7}})) << c.saved;
    std::vector<std::string> expected = c.kept;
    expected.push_back(c.written.filename().string());
    std::ranges::sort(expected);
    // Mine.bin is among the kept names and is also the file written, so it is in the list twice.
    // std::unique drops only neighbours, which is why the sort comes first.
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(Names(beside), expected) << c.saved;
    // A kept file was filled with 2 and the save writes 7, so this also shows that an existing
    // Mine.bin was replaced.
    EXPECT_EQ(Bytes(c.written), (std::vector<std::uint8_t>{7})) << c.saved;
  }
}

TEST_F(SafeFiles, ACutShortMacroCommitIsFinishedFromTheLibrary) {
  // The state a kill between the two saves leaves: the new library and the mark, the old keymap.
  auto config = std::make_unique<Configuration>();
  config->image = FactoryConfiguration().image;  // keymap.bin holds a configuration
  auto library = std::make_unique<MacroLibrary>();
  ASSERT_TRUE(SaveKeymap(folder, config->image, config->table));
  // Kept so that the end of the test can tell a rewritten keymap from an untouched one.
  const auto oldKeymap = Bytes(folder / kKeymapFileName);
  // The record is a view into the library: the name and loop count set through it are what
  // SaveMacroLibrary writes below.
  MacroRecordRef record = library->Record(0);
  record.SetName(u"m");
  record.SetLoopCount(7);
  ASSERT_TRUE(SaveMacroLibrary(folder, *library));
  ASSERT_TRUE(WriteFileAtomically(folder / kMacroCommitMarkName, {}));  // a mark without moves
  ASSERT_TRUE(MacroCommitPending(folder));

  // Recovery takes the library as the truth and brings the macro slots in keymap.bin in line with
  // it, then removes the mark.
  EXPECT_TRUE(RecoverDataFolder(folder).macroCommitFinished);
  EXPECT_FALSE(MacroCommitPending(folder));
  auto loaded = std::make_unique<Configuration>();
  ASSERT_EQ(LoadKeymap(folder, *loaded, KeymapLoadMode::Normal), LoadResult::Loaded);
  auto expected = std::make_unique<Configuration>(*loaded);
  // Rebuilding the slots on a copy of what was loaded must change nothing. If keymap.bin still
  // held slots from the old library, the copy would differ from it.
  RebuildMacroSlots(*library, expected->image);
  EXPECT_EQ(loaded->image.bytes, expected->image.bytes);
  // The comparison above looks at consistency alone; this one proves that the file on disk was
  // written anew.
  EXPECT_NE(Bytes(folder / kKeymapFileName), oldKeymap);

  // A finished commit leaves no mark behind.
  ASSERT_EQ(CommitMacroLibrary(MacroLibraryEdit::Unchanged(*library), BuildKeyNameTable(), *config, folder).status,
            MacroCommitStatus::Done);
  EXPECT_FALSE(MacroCommitPending(folder));
}

// A rename has to keep the file's identity, which copying to a new file and deleting the old one
// would not. It also has to refuse a name in use, since a plain POSIX rename replaces an existing
// target without asking.
TEST_F(SafeFiles, AProfileRenameMovesTheFileItself) {
  const fs::path profiles = folder / kProfileFolderName;
  fs::create_directory(profiles);
  Put(profiles / "Profile_1.bin", std::vector<std::uint8_t>(7480, 1));
  Put(profiles / "taken.bin", {3});
  const std::uint64_t before = test_files::FileIdentity(profiles / "Profile_1.bin");
  // An identity of 0 would make the comparison after the rename worthless, so it is ruled out
  // first.
  ASSERT_NE(before, 0u);

  ProfileManager manager(profiles);
  // The order of the manager's list is not taken for granted: Profile_1 is either first or, with
  // two files in the folder, second.
  const auto index = manager.Profiles()[0].name == u"Profile_1" ? 0u : 1u;
  EXPECT_EQ(manager.Rename(index, u"taken").status, ProfileStatus::Refused);
  EXPECT_EQ(Bytes(profiles / "taken.bin"), (std::vector<std::uint8_t>{3}));
  // The same index is used again, so the refused attempt must not have disturbed the list.
  EXPECT_EQ(manager.Rename(index, u"renamed").status, ProfileStatus::Done);
  EXPECT_EQ(test_files::FileIdentity(profiles / "renamed.bin"), before);
  EXPECT_FALSE(fs::exists(profiles / "Profile_1.bin"));
}

// A real save puts a new file in the target's place and so changes its identity, while a skipped
// one keeps it. That is how the test sees a write that leaves the very same bytes.
TEST_F(SafeFiles, KeymapIsRewrittenOnlyWhenItsContentChanges) {
  const fs::path keymap = folder / kKeymapFileName;
  DeviceImage image;
  KeyActionTable table;
  ASSERT_TRUE(SaveKeymap(folder, image, table));
  const auto saved = Bytes(keymap);
  const auto first = test_files::FileIdentity(keymap);

  ASSERT_TRUE(SaveKeymap(folder, image, table));
  EXPECT_EQ(test_files::FileIdentity(keymap), first) << "unchanged content was written again";

  // The same bytes followed by more: not the same file.
  auto longer = saved;
  // A comparison that stops at the length of the new content would find these two equal and leave
  // the extra byte in the file.
  longer.push_back(0);
  Put(keymap, longer);
  ASSERT_TRUE(SaveKeymap(folder, image, table));
  EXPECT_EQ(Bytes(keymap), saved);

  // Flipping all eight bits changes the byte whatever its default is.
  image.bytes[100] ^= 0xFF;
  ASSERT_TRUE(SaveKeymap(folder, image, table));
  // The image is stored from the start of keymap.bin, so byte 100 of the image is byte 100 of the
  // file.
  EXPECT_EQ(Bytes(keymap)[100], image.bytes[100]);
}

TEST_F(SafeFiles, AFolderLockedElsewhereIsReportedWithItsHolderUntilItIsFree) {
  // The system's lock taken on a second handle stands for another program: a lock is the
  // handle's own on every system, so this process then waits for itself as it would for another.
  using namespace folder_lock_detail;
  const auto other = OpenLockTarget(fs::weakly_canonical(folder));
  ASSERT_TRUE(other.has_value());
  ASSERT_EQ(TryLock(*other, LockMode::Exclusive), TryResult::Locked);
  // TryLock takes the system's lock and nothing more. The holder has to be noted separately, or
  // the message below would have no process to name.
  NoteHolder(*other);

  // An exclusive holder keeps out readers as well as writers, so both modes have to wait and fail
  // in the same way.
  for (const LockMode mode : {LockMode::Exclusive, LockMode::Shared}) {
    const auto start = std::chrono::steady_clock::now();
    const FolderLock busy = FolderLock::Acquire(folder, mode, std::chrono::milliseconds(100));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(busy.status(), FolderLock::Status::InUse);
    // rfind with position 0 tests whether the text starts with this phrase. The program's name
    // that follows is left unchecked, and the process number is looked for on its own.
    EXPECT_EQ(busy.problem().rfind("the configuration is in use by ", 0), 0u) << busy.problem();
    EXPECT_NE(busy.problem().find("(pid " + std::to_string(ThisProcessId()) + ")"), std::string::npos)
        << busy.problem();
  }
  EXPECT_FALSE(SaveKeymap(folder, DeviceImage{}, KeyActionTable{}));
  EXPECT_FALSE(fs::exists(folder / kKeymapFileName));

  // Closing the handle gives up the lock, so the next attempt succeeds without any waiting.
  CloseLockTarget(*other);
  const FolderLock outer = FolderLock::Acquire(folder, LockMode::Exclusive, std::chrono::milliseconds(0));
  ASSERT_TRUE(outer.held());
  // The save takes the lock again while outer holds it, which must work within one process.
  EXPECT_TRUE(SaveKeymap(folder, DeviceImage{}, KeyActionTable{}));
}

TEST_F(SafeFiles, ReadersShareTheFolderAndKeepAWriterOut) {
  using namespace folder_lock_detail;
  const auto reader = OpenLockTarget(fs::weakly_canonical(folder));
  ASSERT_TRUE(reader.has_value());
  ASSERT_EQ(TryLock(*reader, LockMode::Shared), TryResult::Locked);
  // The lock is a temporary and is released at the end of this statement, so it cannot influence
  // the exclusive attempt that follows.
  EXPECT_TRUE(FolderLock::Acquire(folder, LockMode::Shared, std::chrono::milliseconds(0)).held());
  // Here the shared lock on the raw handle is the one thing in the way; with a waiting time of
  // zero the answer comes at once.
  EXPECT_EQ(FolderLock::Acquire(folder, LockMode::Exclusive, std::chrono::milliseconds(0)).status(),
            FolderLock::Status::InUse);
  CloseLockTarget(*reader);
  // With the reader's handle closed the same exclusive request goes through.
  EXPECT_TRUE(FolderLock::Acquire(folder, LockMode::Exclusive, std::chrono::milliseconds(0)).held());
}

}  // namespace
}  // namespace velmora

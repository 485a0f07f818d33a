// Saving and loading in a hostile folder: targets that are not plain files, links, FIFOs, files
// left by killed saves, cut-short macro commits, and a second program holding the folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "core/profile/profile_manager.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::ranges::sort(names);
  return names;
}

class SafeFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velmora-safe-file.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
};

TEST_F(SafeFiles, ATargetThatIsNoPlainFileIsReportedAndLeftAlone) {
  struct Case {
    const char* what;
    void (*make)(const fs::path&);
    const char* problem;
  };
  const Case cases[] = {
      {"directory", [](const fs::path& p) { fs::create_directory(p); }, "is a directory"},
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "is a FIFO"},
  };
  for (const Case& c : cases) {
    const fs::path target = folder / (std::string(c.what) + ".bin");
    c.make(target);
    const auto kind = fs::symlink_status(target).type();
    std::string problem;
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
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"FIFO.bin", "directory.bin"}));
}

TEST_F(SafeFiles, AFileTheUserCannotWriteIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  const fs::path target = folder / "keymap.bin";
  Put(target, {1, 2, 3});
  fs::permissions(target, fs::perms::owner_read);
  std::string problem;
  EXPECT_FALSE(WriteFileAtomically(target, {std::vector<std::uint8_t>{9}}, &problem));
  EXPECT_NE(problem.find("Permission denied"), std::string::npos) << problem;
  EXPECT_EQ(Bytes(target), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(SafeFiles, ALinkedTargetIsWrittenThroughAndStaysALink) {
  fs::create_directory(folder / "elsewhere");
  const fs::path real = folder / "elsewhere" / "real.bin";
  Put(real, {1, 2, 3});
  ::chmod(real.c_str(), 0640);
  fs::create_symlink("elsewhere/real.bin", folder / "keymap.bin");

  ASSERT_TRUE(WriteFileAtomically(folder / "keymap.bin", {std::vector<std::uint8_t>{4, 5}}));
  EXPECT_TRUE(fs::is_symlink(folder / "keymap.bin"));
  EXPECT_EQ(Bytes(real), (std::vector<std::uint8_t>{4, 5}));
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms(0640));
  EXPECT_EQ(Names(folder / "elsewhere"), (std::vector<std::string>{"real.bin"}));

  // A dangling link: the save creates the file it leads to.
  fs::create_symlink("elsewhere/new.bin", folder / "MacroDefine.bin");
  ASSERT_TRUE(WriteFileAtomically(folder / "MacroDefine.bin", {std::vector<std::uint8_t>{6}}));
  EXPECT_EQ(Bytes(folder / "elsewhere" / "new.bin"), (std::vector<std::uint8_t>{6}));
}

TEST_F(SafeFiles, OnlyAMissingDataFileIsCreated) {
  // keymap.bin and MacroDefine.bin as FIFOs and directories: loads report them, keep memory, and
  // neither load nor save puts anything in their place.
  ASSERT_EQ(::mkfifo((folder / kKeymapFileName).c_str(), 0644), 0);
  fs::create_directory(folder / kMacroFileName);
  auto config = std::make_unique<Configuration>();
  config->table[3].kind() = 5;
  auto library = std::make_unique<MacroLibrary>();
  library->bytes[0] = 'A';
  std::string problem;
  EXPECT_EQ(LoadKeymap(folder, *config, KeymapLoadMode::Normal, &problem), LoadResult::Unreadable);
  EXPECT_EQ(problem, (folder / kKeymapFileName).string() + ": is a FIFO");
  EXPECT_EQ(config->table[3].kind(), 5);
  EXPECT_EQ(LoadMacroLibrary(folder, *library, &problem), LoadResult::Unreadable);
  EXPECT_EQ(library->bytes[0], 'A');
  EXPECT_FALSE(SaveKeymap(folder, config->image, config->table));
  EXPECT_FALSE(CommitMacroLibrary(*library, *config, folder));
  EXPECT_EQ(fs::symlink_status(folder / kKeymapFileName).type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_directory(folder / kMacroFileName));
}

TEST_F(SafeFiles, LeftoversOfKilledSavesAreRemovedAndNothingElse) {
  fs::create_directory(folder / kProfileFolderName);
  const std::vector<std::string> leftovers = {"keymap.bin.tmp-AbC123", "MacroDefine.bin.tmp-zzzzzz",
                                              "Configure/Profile_1.bin.tmp-000000"};
  const std::vector<std::string> kept = {"keymap.bin", "notes.tmp-abcdef", "keymap.bin.tmp-abc", "keymap.bin.tmp-ab_cde",
                                         "Configure/Profile_1.bin", "Configure/x.bin.tmp-AAAAAA.bin"};
  for (const auto& name : leftovers) Put(folder / name, {1});
  for (const auto& name : kept) Put(folder / name, {2});
  fs::create_directory(folder / "dir.bin.tmp-Dir123");
  fs::create_symlink("keymap.bin", folder / "link.bin.tmp-Lnk123");

  EXPECT_EQ(RecoverDataFolder(folder).leftoversRemoved, leftovers.size());
  for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(folder / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(folder / name)) << name;
  EXPECT_TRUE(fs::is_directory(folder / "dir.bin.tmp-Dir123"));
  EXPECT_TRUE(fs::is_symlink(folder / "link.bin.tmp-Lnk123"));
}

TEST_F(SafeFiles, ACutShortMacroCommitIsFinishedFromTheLibrary) {
  // The state a kill between the two saves leaves: the new library and the mark, the old keymap.
  auto config = std::make_unique<Configuration>();
  auto library = std::make_unique<MacroLibrary>();
  ASSERT_TRUE(SaveKeymap(folder, config->image, config->table));
  const auto oldKeymap = Bytes(folder / kKeymapFileName);
  MacroRecordRef record = library->Record(0);
  record.SetName(u"m");
  record.SetLoopCount(7);
  ASSERT_TRUE(SaveMacroLibrary(folder, *library));
  ASSERT_TRUE(CreateMarkFile(folder / kMacroCommitMarkName));
  ASSERT_TRUE(MacroCommitPending(folder));

  EXPECT_TRUE(RecoverDataFolder(folder).macroCommitFinished);
  EXPECT_FALSE(MacroCommitPending(folder));
  auto loaded = std::make_unique<Configuration>();
  ASSERT_EQ(LoadKeymap(folder, *loaded, KeymapLoadMode::Normal), LoadResult::Loaded);
  auto expected = std::make_unique<Configuration>(*loaded);
  RebuildMacroSlots(*library, expected->image);
  EXPECT_EQ(loaded->image.bytes, expected->image.bytes);
  EXPECT_NE(Bytes(folder / kKeymapFileName), oldKeymap);

  // A finished commit leaves no mark behind.
  ASSERT_TRUE(CommitMacroLibrary(*library, *config, folder));
  EXPECT_FALSE(MacroCommitPending(folder));
}

TEST_F(SafeFiles, AProfileRenameMovesTheFileItself) {
  const fs::path profiles = folder / kProfileFolderName;
  fs::create_directory(profiles);
  Put(profiles / "Profile_1.bin", std::vector<std::uint8_t>(7480, 1));
  Put(profiles / "taken.bin", {3});
  struct stat before {};
  ::stat((profiles / "Profile_1.bin").c_str(), &before);

  ProfileManager manager(profiles);
  const auto index = manager.Profiles()[0].name == u"Profile_1" ? 0u : 1u;
  EXPECT_EQ(manager.Rename(index, u"taken").status, ProfileStatus::Refused);
  EXPECT_EQ(Bytes(profiles / "taken.bin"), (std::vector<std::uint8_t>{3}));
  EXPECT_EQ(manager.Rename(index, u"renamed").status, ProfileStatus::Done);
  struct stat after {};
  ASSERT_EQ(::stat((profiles / "renamed.bin").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_FALSE(fs::exists(profiles / "Profile_1.bin"));
}

TEST_F(SafeFiles, KeymapIsRewrittenOnlyWhenItsContentChanges) {
  const fs::path keymap = folder / kKeymapFileName;
  const auto inode = [&] {
    struct stat st {};
    return ::stat(keymap.c_str(), &st) == 0 ? st.st_ino : 0;
  };
  DeviceImage image;
  KeyActionTable table;
  ASSERT_TRUE(SaveKeymap(folder, image, table));
  const auto saved = Bytes(keymap);
  const auto first = inode();

  ASSERT_TRUE(SaveKeymap(folder, image, table));
  EXPECT_EQ(inode(), first) << "unchanged content was written again";

  // The same bytes followed by more: not the same file.
  auto longer = saved;
  longer.push_back(0);
  Put(keymap, longer);
  ASSERT_TRUE(SaveKeymap(folder, image, table));
  EXPECT_EQ(Bytes(keymap), saved);

  image.bytes[100] ^= 0xFF;
  ASSERT_TRUE(SaveKeymap(folder, image, table));
  EXPECT_EQ(Bytes(keymap)[100], image.bytes[100]);
}

TEST_F(SafeFiles, TheFolderLockNamesTheProgramHoldingIt) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const FolderLock lock = FolderLock::Acquire(folder, LockMode::Exclusive);
    const char byte = lock.held() ? 1 : 0;
    [[maybe_unused]] const auto n = ::write(ready[1], &byte, 1);
    ::pause();
    std::_Exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 1);

  const auto start = std::chrono::steady_clock::now();
  const FolderLock busy = FolderLock::Acquire(folder, LockMode::Exclusive, std::chrono::milliseconds(100));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  EXPECT_EQ(busy.status(), FolderLock::Status::InUse);
  std::ifstream commFile("/proc/" + std::to_string(child) + "/comm");
  std::string comm;
  std::getline(commFile, comm);
  EXPECT_EQ(busy.problem(), "the configuration is in use by " + comm + " (pid " + std::to_string(child) + ")");
  EXPECT_FALSE(SaveKeymap(folder, DeviceImage{}, KeyActionTable{}));
  EXPECT_FALSE(fs::exists(folder / kKeymapFileName));

  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  // The lock ended with its process; inside one process it is re-entrant.
  const FolderLock outer = FolderLock::Acquire(folder, LockMode::Exclusive, std::chrono::milliseconds(0));
  ASSERT_TRUE(outer.held());
  EXPECT_TRUE(SaveKeymap(folder, DeviceImage{}, KeyActionTable{}));
}

}  // namespace
}  // namespace velmora

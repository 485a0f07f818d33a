// Saving and loading in a hostile folder, for what only POSIX systems have: permission bits,
// symbolic links, FIFOs, and a second process made with fork.
#include <gtest/gtest.h>
#include <sys/file.h>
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
#include "core/model/folder_lock.h"
#include "core/model/program_folders.h"
#include "core/model/safe_file.h"
#include "core/profile/profile_manager.h"
#include "core/sim/sim_memory_file.h"
#include "temp_folder_test.h"
#include "test_files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

using test_files::Bytes;
using test_files::Names;
using test_files::Put;

using PosixSafeFiles = test_files::TempFolderTest;

// A save writes a temporary file beside the target and puts it in the target's place. For that
// POSIX asks for write permission on the folder, not on the file, so without a check of its own a
// save would replace this read-only file. The test expects a refusal, the system's text in the
// problem and the old three bytes.
TEST_F(PosixSafeFiles, AFileTheUserCannotWriteIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  const fs::path target = folder / "keymap.bin";
  Put(target, {1, 2, 3});
  fs::permissions(target, fs::perms::owner_read);
  std::string problem;
  EXPECT_FALSE(WriteFileAtomically(target, {std::vector<std::uint8_t>{9}}, &problem));
  EXPECT_NE(problem.find("Permission denied"), std::string::npos) << problem;
  EXPECT_EQ(Bytes(target), (std::vector<std::uint8_t>{1, 2, 3}));
}


// The save has to resolve the link before it replaces anything: putting the new file at the link's
// own path would turn keymap.bin into a plain file and leave real.bin with its old bytes.
TEST_F(PosixSafeFiles, ALinkedTargetIsWrittenThroughAndStaysALink) {
  fs::create_directory(folder / "elsewhere");
  const fs::path real = folder / "elsewhere" / "real.bin";
  Put(real, {1, 2, 3});
  ::chmod(real.c_str(), 0640);
  // A relative link target is resolved from the folder the link lies in, not from the working
  // directory.
  fs::create_symlink("elsewhere/real.bin", folder / "keymap.bin");

  ASSERT_TRUE(WriteFileAtomically(folder / "keymap.bin", {std::vector<std::uint8_t>{4, 5}}));
  EXPECT_TRUE(fs::is_symlink(folder / "keymap.bin"));
  EXPECT_EQ(Bytes(real), (std::vector<std::uint8_t>{4, 5}));
  // 0640 is neither of the usual results for a new file (0644 or 0600), so finding it here shows
  // the mode was carried over to the new content.
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms(0640));
  // The folder of the real file is looked at too, since a temporary file left there would not show
  // beside the link.
  EXPECT_EQ(Names(folder / "elsewhere"), (std::vector<std::string>{"real.bin"}));

  // A dangling link: the save creates the file it leads to.
  fs::create_symlink("elsewhere/new.bin", folder / "MacroDefine.bin");
  ASSERT_TRUE(WriteFileAtomically(folder / "MacroDefine.bin", {std::vector<std::uint8_t>{6}}));
  EXPECT_EQ(Bytes(folder / "elsewhere" / "new.bin"), (std::vector<std::uint8_t>{6}));
}


TEST_F(PosixSafeFiles, OnlyAMissingDataFileIsCreated) {
  // keymap.bin and MacroDefine.bin as FIFOs and directories: loads report them, keep memory, and
  // neither load nor save puts anything in their place.
  ASSERT_EQ(::mkfifo((folder / kKeymapFileName).c_str(), 0644), 0);
  fs::create_directory(folder / kMacroFileName);
  auto config = std::make_unique<Configuration>();
  // Markers set in memory before the loads; a load that fails must leave them as they are.
  config->table[3].kind() = 5;
  auto library = std::make_unique<MacroLibrary>();
  library->bytes[0] = 'A';
  std::string problem;
  // A blocking open of a FIFO for reading waits for a writer, and none ever comes here. The load
  // has to find out the file's type without getting stuck, or this test would hang instead of
  // fail.
  EXPECT_EQ(LoadKeymap(folder, *config, KeymapLoadMode::Normal, &problem), LoadResult::Unreadable);
  EXPECT_EQ(problem, (folder / kKeymapFileName).string() + ": is a FIFO");
  EXPECT_EQ(config->table[3].kind(), 5);
  EXPECT_EQ(LoadMacroLibrary(folder, *library, &problem), LoadResult::Unreadable);
  EXPECT_EQ(library->bytes[0], 'A');
  EXPECT_FALSE(SaveKeymap(folder, config->image, config->table));
  // The edit changes nothing in the library, yet the commit still has to report that neither file
  // could be written.
  EXPECT_EQ(CommitMacroLibrary(MacroLibraryEdit::Unchanged(*library), BuildKeyNameTable(), *config, folder).status,
            MacroCommitStatus::NothingWritten);
  // The entry itself is looked at, without following links or opening it, so the check cannot
  // block on the FIFO.
  EXPECT_EQ(fs::symlink_status(folder / kKeymapFileName).type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_directory(folder / kMacroFileName));
}


// The pipe puts the two processes in order: the child sends one byte once its attempt at the lock
// is over, and the parent's read blocks until then. After that the child sleeps in pause with the
// lock still held, until it is killed. SIGKILL runs no destructor, so the lock the parent gets at
// the end was freed by the system and not by FolderLock.
TEST_F(PosixSafeFiles, TheFolderLockNamesTheProgramHoldingIt) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const FolderLock lock = FolderLock::Acquire(folder, LockMode::Exclusive);
    // The byte carries the result, so the parent stops at its own assertion if the child never got
    // the lock.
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
  // The call has to use up its whole waiting time before it gives up, not fail at the first try.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  EXPECT_EQ(busy.status(), FolderLock::Status::InUse);
  // On Linux this file holds the process's short name and a newline, which getline drops. Reading
  // it here keeps the expected text right whatever the test program is called.
  std::ifstream commFile("/proc/" + std::to_string(child) + "/comm");
  std::string comm;
  std::getline(commFile, comm);
  EXPECT_EQ(busy.problem(), "the configuration is in use by " + comm + " (pid " + std::to_string(child) + ")");
  // SaveKeymap takes the folder lock itself, so it fails while the child holds it, and creates no
  // file.
  EXPECT_FALSE(SaveKeymap(folder, DeviceImage{}, KeyActionTable{}));
  EXPECT_FALSE(fs::exists(folder / kKeymapFileName));

  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  // The lock ended with its process; inside one process it is re-entrant.
  const FolderLock outer = FolderLock::Acquire(folder, LockMode::Exclusive, std::chrono::milliseconds(0));
  // A waiting time of zero is enough, because waitpid has already returned and the child is gone.
  ASSERT_TRUE(outer.held());
  EXPECT_TRUE(SaveKeymap(folder, DeviceImage{}, KeyActionTable{}));
}


// Sets the process's umask for as long as it lives.
class ScopedUmask {
 public:
  // umask sets the new mask and returns the old one, so one call does both.
  explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(old_); }
  // A copy would put the old mask back a second time, perhaps in the middle of another scope, as
  // the mask belongs to the whole process.
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;

 private:
  mode_t old_;
};

// Permission bits together with set-user-ID, set-group-ID and sticky. A link is not followed, and
// a missing file gives 0, which matches none of the modes expected in these tests.
mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST_F(PosixSafeFiles, NewFilesHonourTheUmaskAndReplacedFilesKeepTheirMode) {
  // A plain function pointer is enough for the writers because their lambdas capture nothing; each
  // gets the folder as its argument.
  struct Writer {
    const char* file;
    bool (*write)(const fs::path& folder);
  };
  const Writer writers[] = {
      {"plain.bin", [](const fs::path& f) { return WriteFileAtomically(f / "plain.bin", {std::vector<std::uint8_t>{1}}); }},
      {kKeymapFileName, [](const fs::path& f) { return SaveKeymap(f, DeviceImage{}, KeyActionTable{}); }},
      {kMacroFileName, [](const fs::path& f) { return SaveMacroLibrary(f, *std::make_unique<MacroLibrary>()); }},
      {"keyboard.sim", [](const fs::path& f) { return sim::SaveMemoryFile(f / "keyboard.sim", sim::KeyboardMemory{}); }},
  };
  for (const mode_t mask : {mode_t{077}, mode_t{022}}) {
    // The mask is printed in decimal, so 077 gives "umask-63" and 022 gives "umask-18". Each mask
    // needs a folder of its own, or the second round would replace files instead of creating them.
    const fs::path here = folder / ("umask-" + std::to_string(mask));
    fs::create_directory(here);
    const ScopedUmask umask(mask);
    for (const Writer& w : writers) {
      ASSERT_TRUE(w.write(here)) << w.file;
      // 0666 & ~077 is 0600, and 0666 & ~022 is 0644.
      EXPECT_EQ(ModeOf(here / w.file), 0666 & ~mask) << w.file << " under umask 0" << std::oct << mask;
      // A replaced file keeps its mode, narrower or wider than the umask would give.
      for (const mode_t own : {mode_t{0600}, mode_t{0644}, mode_t{0660}}) {
        ASSERT_EQ(::chmod((here / w.file).c_str(), own), 0);
        // The file is replaced directly and not through w.write, because SaveKeymap leaves a file
        // alone when its content is unchanged and the mode would then prove nothing.
        WriteFileAtomically(here / w.file, {std::vector<std::uint8_t>{2}});
        EXPECT_EQ(ModeOf(here / w.file), own) << w.file << " under umask 0" << std::oct << mask;
      }
    }
  }
}

TEST_F(PosixSafeFiles, ACreatedDataFolderIsTheUsersAloneAndItsProfilesHonourTheUmask) {
  const fs::path assets = folder / "share" / "velmora";
  fs::create_directories(assets / kProfileFolderName);
  Put(assets / kProfileFolderName / "Profile_1.bin", {1, 2, 3});
  ::chmod((assets / kProfileFolderName / "Profile_1.bin").c_str(), 0644);
  for (const mode_t mask : {mode_t{077}, mode_t{022}}) {
    const ScopedUmask umask(mask);
    // Neither the xdg folder nor the velmora folder in it exists yet, so the preparation has to
    // create both.
    const ProgramFolders folders{assets, folder / ("xdg-" + std::to_string(mask)) / "velmora", true};
    const DataFolderPreparation prepared = PrepareDataFolder(folders);
    ASSERT_TRUE(prepared.ok) << prepared.error;
    // 0700 is expected under both masks, while an ordinary new folder would get 0755 under 022.
    EXPECT_EQ(ModeOf(folders.data), 0700u) << "umask 0" << std::oct << mask;
    // The shipped profile has mode 0644, yet under 077 its copy must be 0600: the mode comes from
    // the umask, not from the source.
    EXPECT_EQ(ModeOf(folders.data / kProfileFolderName / "Profile_1.bin"), 0666 & ~mask) << "umask 0" << std::oct << mask;
    EXPECT_EQ(Bytes(folders.data / kProfileFolderName / "Profile_1.bin"), (std::vector<std::uint8_t>{1, 2, 3}));
  }
  // A folder that was there already keeps its mode.
  fs::create_directory(folder / "mine");
  ::chmod((folder / "mine").c_str(), 0755);
  ASSERT_TRUE(PrepareDataFolder(ProgramFolders{assets, folder / "mine", false}).ok);
  EXPECT_EQ(ModeOf(folder / "mine"), 0755u);
}

TEST_F(PosixSafeFiles, ATemporaryFileARunningSaveHoldsIsNotTakenForALeftover) {
  // What a save holds while it writes: its temporary file, locked.
  const fs::path running = folder / "keymap.bin.tmp-Run123";
  Put(running, {1});
  const int held = ::open(running.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  // An flock lock belongs to the open file description, so a save that opens the same file again
  // meets this lock as if another process held it.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  Put(folder / "keymap.bin.tmp-Dead12", {2});

  ASSERT_TRUE(WriteFileAtomically(folder / "keymap.bin", {std::vector<std::uint8_t>{3}}));
  // Both temporary names fit the pattern of a save. The unlocked one is gone and the locked one
  // stays, so the lock alone made the difference.
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"keymap.bin", "keymap.bin.tmp-Run123"}));
  EXPECT_EQ(RemoveLeftoverTempFiles(folder), 0u);  // the data folder's clean-up leaves it too
  ::close(held);
  // Closing the only descriptor dropped the lock, which makes the same file a leftover.
  EXPECT_EQ(RemoveLeftoversOf(folder / "keymap.bin"), 1u);
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"keymap.bin"}));
}

}  // namespace
}  // namespace velmora

// The profile folder: scan, New, Copy, Save, Load, Delete and Rename on real files, and names
// that would lead out of the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <set>
#include <vector>

#include "core/model/data_files.h"
#include "core/model/folder_lock.h"
#include "core/model/key_tables.h"
#include "core/model/utf16.h"
#include "core/model/utf8_path.h"
#include "core/profile/profile_manager.h"
#include "core/profile/profile_names.h"
#include "core/profile/save_then_export.h"
#include "test_files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened yields an empty vector, so a missing file and an empty one look
// alike here. Tests that care about the difference use fs::exists.
std::vector<std::uint8_t> FileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates an existing file, so a second call replaces the content instead of adding to it.
void WriteFile(const fs::path& p, std::size_t size, std::uint8_t fill) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  const std::vector<char> bytes(size, static_cast<char>(fill));
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::u16string U(const char* utf8) { return Utf8ToUtf16(utf8); }

// A profile of `size` bytes (the image, then as much of the table as fits) holding a configuration:
// the factory one with effect `effect`.
void WriteProfile(const fs::path& p, std::size_t size, std::uint8_t effect) {
  FactoryState factory = FactoryConfiguration();
  factory.image.LightEffect() = effect;
  std::vector<std::uint8_t> whole(factory.image.bytes.begin(), factory.image.bytes.end());
  // The records are copied as raw memory, so their layout in memory is also the layout in the
  // file. A size of 7480 cuts exactly after the image; a size above the whole is clipped without
  // notice.
  const auto* table = reinterpret_cast<const std::uint8_t*>(factory.table.data());
  whole.insert(whole.end(), table, table + sizeof(KeyActionTable));
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(whole.data()), static_cast<std::streamsize>(std::min(size, whole.size())));
}

class Profiles : public ::testing::Test {
 protected:
  void SetUp() override {
    home = fs::temp_directory_path() /
           PathFromUtf8("velmora-配置-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an aborted earlier run may have left, since a stray profile would change the
    // scan results. The Chinese characters in the folder name make every test pass through
    // non-ASCII paths.
    fs::remove_all(home);
    program = home / "program";
    folder = ProfileFolderOf(program);
    fs::create_directories(folder);
  }
  // GoogleTest calls this also after a failed ASSERT in the test body, so the folder does not
  // outlive the test.
  void TearDown() override { fs::remove_all(home); }

  // Keeps the manager's own order, which some tests check. Tests that care only about the set of
  // names sort the result first.
  std::vector<std::string> Names(const ProfileManager& m) const {
    std::vector<std::string> out;
    for (const Profile& p : m.Profiles()) out.push_back(Utf16ToUtf8(p.name));
    return out;
  }
  // Every file below home, so that a test can show nothing appeared outside the folder (the data
  // folder's lock file, where the system needs one, is the lock's, not a profile operation's).
  std::set<fs::path> AllFiles() const {
    // Collects paths, folders included, but no content. A file overwritten in place goes unnoticed
    // here, so the tests also compare the bytes of files at risk.
    std::set<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(home)) {
      if (e.path().filename() != kFolderLockFileName) out.insert(e.path());
    }
    return out;
  }

  fs::path home, program, folder;
};

// Seven plain files compete for six places, and the list is cut in name order, so "g" drops out.
TEST_F(Profiles, TheScanListsAtMostSixPlainBinFilesWithoutTheirExtension) {
  for (const char* name : {"b.bin", "a.bin", "c.bin", "d.bin", "e.bin", "f.bin", "g.bin", "notes.txt", "x.bin.tmp"}) {
    WriteFile(folder / name, 10, 1);
  }
  fs::create_directory(folder / "dir.bin");
  WriteFile(home / "outside.bin", 10, 1);
  // "0link" would sort ahead of "a", so a scan that followed links would show it first and push
  // "f" out.
  test_files::MakeSymlink(home / "outside.bin", folder / "0link.bin");  // where links can be made
  ProfileManager m(folder);
  EXPECT_EQ(Names(m), (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
  EXPECT_EQ(m.Profiles()[0].file, folder / "a.bin");

  // A folder that does not exist gives an empty list rather than an exception.
  ProfileManager missing(home / "nowhere");
  EXPECT_TRUE(missing.Profiles().empty());
}

TEST_F(Profiles, TheListIsInTheOrderOfTheNamesShown) {
  // By file name "a b.bin" < "a-b.bin" < "a.bin"; the names shown are "a", "a b", "a-b".
  for (const char* name : {"a-b.bin", "a.bin", "a b.bin"}) WriteFile(folder / name, 10, 1);
  ProfileManager m(folder);
  // With the extension on, the dot (0x2E) sorts after the space (0x20) and the hyphen (0x2D),
  // which puts "a.bin" last. Without it, "a" is a prefix of the other two and comes first. The
  // file must travel with its name, or index 0 would open the wrong profile.
  EXPECT_EQ(Names(m), (std::vector<std::string>{"a", "a b", "a-b"}));
  EXPECT_EQ(m.Profiles()[0].file, folder / "a.bin");
}

// Numbers 1 and 3 are taken, so the gap at 2 is filled before counting on to 4.
TEST_F(Profiles, NewTakesTheFirstFreeNumberAndHoldsTheFactoryConfiguration) {
  WriteFile(folder / "Profile_1.bin", 10, 1);
  WriteFile(folder / "Profile_3.bin", 10, 1);
  ProfileManager m(folder);
  const ProfileResult r = m.New();
  EXPECT_EQ(r.status, ProfileStatus::Done);
  EXPECT_EQ(FileBytes(folder / "Profile_2.bin").size(), kKeymapFileSize);

  // Loaded into a configuration that has keys disabled and assigned, it brings every key back.
  DeviceImage image;
  KeyActionTable table{};
  table[5].kind() = 7;
  const FactoryState factory = FactoryConfiguration();
  // Index 0 is Profile_1, the selected profile that receives the loaded configuration;
  // Profile_2.bin is only the source.
  ASSERT_EQ(m.Load(0, folder / "Profile_2.bin", image, table).status, ProfileStatus::Done);
  EXPECT_EQ(image, factory.image);
  EXPECT_EQ(table, factory.table);
  for (std::size_t k = 0; k < kKeyCount; ++k) EXPECT_TRUE(IsKeyEnabled(image, k)) << k;
  // The index is optional, as an operation may produce no profile, so it is checked before it is
  // used to reach into the list.
  ASSERT_TRUE(r.index);
  EXPECT_EQ(Utf16ToUtf8(m.Profiles()[*r.index].name), "Profile_2");

  // Three profiles exist by now, so three more fill the limit of six and the next call is refused
  // with a message.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(m.New().status, ProfileStatus::Done);
  EXPECT_EQ(m.Profiles().size(), 6u);
  const auto refused = m.New();
  EXPECT_EQ(refused.status, ProfileStatus::Refused);
  EXPECT_EQ(ProfileMessageText(refused.message), u"最多可以存储6个配置\n");
  EXPECT_EQ(m.Profiles().size(), 6u);
}

// New does not create its folder: a missing one is reported as Failed, not Refused. Creating it is
// the work of EnsureProfileFolder.
TEST_F(Profiles, NewInAMissingFolderCreatesNothing) {
  ProfileManager m(home / "nowhere");
  const auto r = m.New();
  EXPECT_EQ(r.status, ProfileStatus::Failed);
  EXPECT_EQ(r.message, ProfileMessage::FileFailed);
  EXPECT_FALSE(fs::exists(home / "nowhere"));
}

TEST_F(Profiles, AMissingFolderIsCreatedButAFileInItsPlaceIsLeftAlone) {
  // The parent "fresh" does not exist either, so missing parents are created on the way.
  EXPECT_TRUE(EnsureProfileFolder(home / "fresh" / "Configure"));
  EXPECT_TRUE(fs::is_directory(home / "fresh" / "Configure"));
  EXPECT_TRUE(EnsureProfileFolder(folder));  // already there

  WriteFile(home / "Blocked", 4, 9);
  // A plain file under that name makes the call return false, and its four bytes stay as they
  // were.
  EXPECT_FALSE(EnsureProfileFolder(home / "Blocked"));
  EXPECT_EQ(FileBytes(home / "Blocked"), std::vector<std::uint8_t>(4, 9));
}

TEST_F(Profiles, CopyNamesTheCopyAfterItsSourceAndCopiesItsContent) {
  WriteProfile(folder / "Profile_1.bin", 7480, 4);
  ProfileManager m(folder);
  EXPECT_EQ(m.Copy(0).status, ProfileStatus::Done);
  // Index 0 is still the source after the first copy, because the copy's name starts with a
  // Chinese character and sorts behind "P". The plain copy name is now taken, so this one gets "
  // 1" appended.
  EXPECT_EQ(m.Copy(0).status, ProfileStatus::Done);
  auto names = Names(m);
  std::ranges::sort(names);
  EXPECT_EQ(names, (std::vector<std::string>{"Profile_1", "复制 Profile_1", "复制 Profile_1 1"}));
  std::vector<std::uint8_t> expected = FileBytes(folder / "Profile_1.bin");
  // The source holds only the 7480 image bytes. A copy is written at full size, with zeros where
  // the source has no table.
  expected.resize(kKeymapFileSize, 0);
  EXPECT_EQ(FileBytes(folder / PathFromUtf8("复制 Profile_1 1.bin")), expected);

  EXPECT_EQ(m.Copy(std::nullopt).message, ProfileMessage::SelectProfileToCopy);
  EXPECT_EQ(ProfileMessageText(ProfileMessage::SelectProfileToCopy), u"请选择一个配置文件拷贝\n");
  while (m.Profiles().size() < kMaxProfiles) m.New();
  // Unlike New, a copy into a full list is refused without a message, so a caller has no text to
  // show.
  const auto full = m.Copy(0);
  EXPECT_EQ(full.status, ProfileStatus::Refused);
  EXPECT_EQ(full.message, ProfileMessage::None);
}

TEST_F(Profiles, SaveWritesTheLiveConfigurationIntoTheSelectedProfile) {
  WriteFile(folder / "a.bin", 7480, 0);
  ProfileManager m(folder);
  DeviceImage image;
  image.bytes.fill(0x11);
  KeyActionTable table{};
  table[3].kind() = 5;
  ASSERT_EQ(m.Save(0, image, table).status, ProfileStatus::Done);
  const auto bytes = FileBytes(folder / "a.bin");
  ASSERT_EQ(bytes.size(), kKeymapFileSize);
  // 7479 is the last byte of the image, and the table follows directly. Records are 772 bytes long
  // with the kind in byte 1, so the kind of record 3 is at 7480 + 3 * 772 + 1 = 9797.
  EXPECT_EQ(bytes[7479], 0x11);
  EXPECT_EQ(bytes[7480 + 3 * 772 + 1], 5);
  EXPECT_EQ(m.Save(std::nullopt, image, table).message, ProfileMessage::SelectProfileToSave);
}

// The steps run in a fixed order: check that a whole configuration was read, save it into the
// selected profile, ask for a file, export. The result names the step that ended the run, and a
// later failure does not undo an earlier save.
TEST_F(Profiles, SaveThenExportAsksForTheFileOnlyOnceTheProfileIsWritten) {
  using Step = SaveThenExportResult::Step;
  const auto profile = folder / "a.bin";
  const auto keymap = program / kKeymapFileName;
  const auto exported = home / "export.bin";
  DeviceImage image;
  image.bytes.fill(0x11);
  const KeyActionTable table{};
  struct Case {
    const char* what;
    // False stands for a configuration that was not read completely; the run then ends before it
    // saves or asks.
    bool whole;
    std::optional<std::size_t> selected;
    // No value means the chooser was cancelled. The save has been made by then, so the outcome is
    // Done at step Save.
    std::optional<fs::path> chosen;
    Step step;
    ProfileStatus status;
    ProfileMessage message;
    bool asked;          // the file chooser was shown
    bool profileSaved;
    bool exportWritten;
  };
  const std::vector<Case> cases = {
      {"nothing read", false, 0, exported, Step::NothingRead, ProfileStatus::Refused, ProfileMessage::None, false,
       false, false},
      {"no profile selected", true, std::nullopt, exported, Step::Save, ProfileStatus::Refused,
       ProfileMessage::SelectProfileToSave, false, false, false},
      {"no file chosen", true, 0, std::nullopt, Step::Save, ProfileStatus::Done, ProfileMessage::None, true, true,
       false},
      {"exported", true, 0, exported, Step::Export, ProfileStatus::Done, ProfileMessage::None, true, true, true},
      {"onto keymap.bin", true, 0, keymap, Step::Export, ProfileStatus::Refused, ProfileMessage::ExportOverProgramFile,
       true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the same files. The profile is cut back to 7480 bytes, so growth to
    // kKeymapFileSize proves that the save happened.
    WriteFile(profile, 7480, 0);
    WriteFile(keymap, 9, 1);
    fs::remove(exported);
    ProfileManager m(folder);
    bool asked = false;
    // The chooser is passed in as a callback, which lets the test record whether it was called at
    // all.
    const SaveThenExportResult r = SaveThenExport(m, c.selected, c.whole, image, table, [&] {
      asked = true;
      return c.chosen;
    });
    EXPECT_EQ(r.step, c.step);
    EXPECT_EQ(r.result.status, c.status);
    EXPECT_EQ(r.result.message, c.message);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(FileBytes(profile).size(), c.profileSaved ? kKeymapFileSize : 7480);
    EXPECT_EQ(fs::exists(exported), c.exportWritten);
    if (c.exportWritten) {
      EXPECT_EQ(FileBytes(exported), FileBytes(profile));
    }
    // Holds for every case, including the one that picks keymap.bin as the export target.
    EXPECT_EQ(FileBytes(keymap), std::vector<std::uint8_t>(9, 1));
  }
}

// The selected profile and the file to read are separate arguments: the file fills the
// configuration in memory, and the result is then written to the selected profile at full size.
TEST_F(Profiles, LoadFillsWhatTheChosenFileHoldsAndStoresItInTheSelectedProfile) {
  WriteProfile(folder / "Profile_1.bin", 7480, 5);  // the image only, as older versions wrote
  WriteFile(folder / "target.bin", 3, 9);
  ProfileManager m(folder);
  DeviceImage image;
  image.bytes.fill(0x55);
  KeyActionTable table{};
  table[2].kind() = 4;
  // Identities are filled in before the copy is taken, so the later comparison covers them as well
  // as the kind set above.
  RefreshKeyIdentities(table);
  const KeyActionTable tableBefore = table;

  // Index 1 is "target", since "P" sorts before "t". The file ends after the image, so there is no
  // table to take over.
  const ProfileResult loaded = m.Load(1, folder / "Profile_1.bin", image, table);
  ASSERT_EQ(loaded.status, ProfileStatus::Done);
  EXPECT_EQ(loaded.message, ProfileMessage::None);
  EXPECT_EQ(image.LightEffect(), 5);  // the whole image is the file's
  EXPECT_EQ(table, tableBefore);      // the table as it was
  EXPECT_EQ(FileBytes(folder / "target.bin").size(), kKeymapFileSize);

  EXPECT_EQ(m.Load(std::nullopt, folder / "Profile_1.bin", image, table).message, ProfileMessage::SelectProfileToLoad);
}

TEST_F(Profiles, ACancelledLoadOrAnImportThatIsNoProfileChangesNothing) {
  WriteFile(folder / "keep.bin", 100, 7);
  // One byte short of the 7480-byte image, the least that the loads in these tests accept.
  WriteFile(home / "short.bin", 7479, 3);
  WriteFile(home / "empty.bin", 0, 0);
  WriteFile(home / "ones.bin", kKeymapFileSize, 0xFF);  // the size of a profile, not its content
  WriteProfile(home / "damaged.bin", kKeymapFileSize, 0);  // effect 0: no configuration
  // This vector hides the fixture's path of the same name for the rest of the test, so paths below
  // start from home or folder.
  std::vector<std::uint8_t> program(20000);  // the bytes of a program, as /usr/bin/true holds
  for (std::size_t i = 0; i < program.size(); ++i) program[i] = static_cast<std::uint8_t>((i * 131) ^ (i >> 3));
  program[0] = 0x7F, program[1] = 'E', program[2] = 'L', program[3] = 'F';
  // The temporary stream closes at the end of this statement, so the bytes are on disk before Load
  // reads the file.
  std::ofstream(home / "program", std::ios::binary).write(reinterpret_cast<const char*>(program.data()), 20000);
  fs::create_directory(home / "folder.bin");
  const bool fifo = test_files::MakeFifo(home / "pipe.bin");  // opening it would block
  ProfileManager m(folder);
  DeviceImage image;
  image.bytes.fill(0x5A);
  KeyActionTable table{};
  table[4].kind() = 2;
  const DeviceImage imageBefore = image;
  const KeyActionTable tableBefore = table;

  // No chosen file means the user cancelled. That is Unchanged, not Refused, and the selected
  // profile is not rewritten either.
  EXPECT_EQ(m.Load(0, std::nullopt, image, table).status, ProfileStatus::Unchanged);
  for (const char* name :
       {"missing.bin", "short.bin", "empty.bin", "folder.bin", "pipe.bin", "ones.bin", "damaged.bin", "program"}) {
    // Where no pipe could be made the file does not exist, and the missing file case already
    // covers that.
    if (!fifo && std::string(name) == "pipe.bin") continue;
    const auto r = m.Load(0, home / name, image, table);
    EXPECT_EQ(r.status, ProfileStatus::Refused) << name;
    EXPECT_EQ(r.message, ProfileMessage::NotAProfileFile) << name;
  }
  // Load must judge the whole file before it writes to its output arguments; filling them while
  // reading would leave a half-replaced configuration after a refusal.
  EXPECT_EQ(image, imageBefore);
  EXPECT_EQ(table, tableBefore);
  EXPECT_EQ(FileBytes(folder / "keep.bin"), std::vector<std::uint8_t>(100, 7));
}

TEST_F(Profiles, AnAllZeroProfileLoadsAsTheFactoryConfigurationAndSaysSo) {
  // What a new profile of the original program holds, and the same zeros in the full layout.
  for (const std::size_t size : {std::size_t{7480}, kKeymapFileSize}) {
    SCOPED_TRACE(size);
    WriteFile(folder / "zeros.bin", size, 0);
    ProfileManager m(folder);
    DeviceImage image = FactoryConfiguration().image;
    // Mask, brightness and one record are moved away from the factory values first, so equality
    // afterwards shows that Load replaced them all.
    std::ranges::fill(image.KeyEnableMask(), 0x0F);
    image.LightBrightness() = 7;
    KeyActionTable table{};
    table[4].kind() = static_cast<std::uint8_t>(ActionKind::OpenFolder);
    const ProfileResult r = m.Load(0, folder / "zeros.bin", image, table);
    EXPECT_EQ(r.status, ProfileStatus::Done);
    // A message comes with a successful status here, so callers must show the message on Done as
    // well. A file with effect 0 but other content is refused; only all zeros are taken as the
    // factory configuration.
    EXPECT_EQ(r.message, ProfileMessage::LoadedFactoryConfiguration);
    const FactoryState factory = FactoryConfiguration();
    EXPECT_EQ(image, factory.image);
    EXPECT_EQ(table, factory.table);
    for (std::size_t k = 0; k < kKeyCount; ++k) EXPECT_TRUE(IsKeyEnabled(image, k)) << k;
  }
}

// One profile is too short, the other has the right size but is filled with 0x42. Size alone does
// not decide, and no new name appears in the list.
TEST_F(Profiles, ADamagedProfileIsNeverCopied) {
  WriteFile(folder / "Profile_1.bin", 1, 7);  // cut to one byte
  WriteFile(folder / "Profile_2.bin", kKeymapFileSize, 0x42);
  ProfileManager m(folder);
  for (const std::size_t selected : {0u, 1u}) {
    const ProfileResult r = m.Copy(selected);
    EXPECT_EQ(r.status, ProfileStatus::Refused) << selected;
    EXPECT_EQ(r.message, ProfileMessage::ProfileDamaged) << selected;
  }
  EXPECT_EQ(Names(m), (std::vector<std::string>{"Profile_1", "Profile_2"}));
}

TEST_F(Profiles, AnExportNeverReplacesTheProgramsOwnFiles) {
  WriteProfile(folder / "Profile_1.bin", kKeymapFileSize, 2);
  const auto keymap = program / kKeymapFileName;
  WriteFile(keymap, 9, 1);
  WriteFile(program / kMacroFileName, 9, 2);
  test_files::MakeSymlink(keymap, home / "link-to-keymap.bin");
  ProfileManager m(folder);
  const FactoryState factory = FactoryConfiguration();
  // The last three targets cover more than the known files: an existing profile, a new name inside
  // the profile folder, and keymap.bin spelled with an extra ".", which a plain comparison of path
  // text would miss.
  for (const fs::path& target : {keymap, program / kMacroFileName, folder / "Profile_1.bin", folder / "new.bin",
                                 program / "." / kKeymapFileName}) {
    const ProfileResult r = m.Export(target, factory.image, factory.table);
    EXPECT_EQ(r.status, ProfileStatus::Refused) << target;
    EXPECT_EQ(r.message, ProfileMessage::ExportOverProgramFile) << target;
  }
  // Runs only where the link could be made. Writing through it would reach keymap.bin, so the
  // refusal has to look at the file behind the link.
  if (fs::is_symlink(home / "link-to-keymap.bin")) {
    EXPECT_EQ(m.Export(home / "link-to-keymap.bin", factory.image, factory.table).status, ProfileStatus::Refused);
  }
  EXPECT_EQ(FileBytes(keymap), std::vector<std::uint8_t>(9, 1));
  EXPECT_EQ(FileBytes(program / kMacroFileName), std::vector<std::uint8_t>(9, 2));
  EXPECT_FALSE(fs::exists(folder / "new.bin"));

  // The counterpart to the refusals: a target outside the program's files is written, at full
  // size.
  EXPECT_EQ(m.Export(home / "export.bin", factory.image, factory.table).status, ProfileStatus::Done);
  EXPECT_EQ(FileBytes(home / "export.bin").size(), kKeymapFileSize);
}

TEST_F(Profiles, DeleteKeepsTheLastProfileAndNeedsASelection) {
  WriteFile(folder / "only.bin", 10, 1);
  ProfileManager one(folder);
  const auto kept = one.Delete(0);
  EXPECT_EQ(kept.message, ProfileMessage::KeepOneProfile);
  EXPECT_EQ(ProfileMessageText(kept.message), u"请至少保留一个配置文件\n");
  EXPECT_TRUE(fs::exists(folder / "only.bin"));

  WriteFile(folder / "two.bin", 10, 1);
  // A new manager is needed, because the first one scanned the folder before two.bin existed.
  ProfileManager m(folder);
  EXPECT_EQ(m.Delete(std::nullopt).message, ProfileMessage::SelectProfileToDelete);
  // Index 1 is "two", as the list is sorted by name.
  EXPECT_EQ(m.Delete(1).status, ProfileStatus::Done);
  EXPECT_FALSE(fs::exists(folder / "two.bin"));
  EXPECT_EQ(Names(m), (std::vector<std::string>{"only"}));
  EXPECT_EQ(m.DeleteRetries(), 0);
}

TEST_F(Profiles, ADeletionThatFindsNoFileRetriesElevenTimesOnceAndThenOnceEach) {
  for (const char* name : {"a.bin", "b.bin", "c.bin", "d.bin"}) WriteFile(folder / name, 10, 1);
  ProfileManager m(folder);
  // The manager scanned before this removal, so "a" is still listed at index 0 and Delete meets a
  // file that is gone.
  fs::remove(folder / "a.bin");  // gone behind the dialog's back
  EXPECT_EQ(m.Delete(0).status, ProfileStatus::Failed);
  EXPECT_EQ(m.DeleteRetries(), 11);
  fs::remove(folder / "b.bin");
  m.Delete(0);
  // The counter belongs to the manager and adds up over calls: 11 for the first failure and 1 for
  // the second give 12.
  EXPECT_EQ(m.DeleteRetries(), 12);
  // Both deletions failed, yet neither missing profile is still listed.
  EXPECT_EQ(Names(m), (std::vector<std::string>{"c", "d"}));
}

TEST_F(Profiles, RenameMovesTheFileAndKeepsItsContent) {
  WriteFile(folder / "Profile_1.bin", 50, 3);
  WriteFile(folder / "Profile_2.bin", 50, 4);
  ProfileManager m(folder);
  const auto r = m.Rename(0, U("游戏"));
  EXPECT_EQ(r.status, ProfileStatus::Done);
  EXPECT_FALSE(fs::exists(folder / "Profile_1.bin"));
  EXPECT_EQ(FileBytes(folder / PathFromUtf8("游戏.bin")), std::vector<std::uint8_t>(50, 3));
  // The list is sorted by name, so the renamed profile moves behind Profile_2 and index 0 no
  // longer points at it. Callers must go on with the returned index.
  ASSERT_TRUE(r.index);
  EXPECT_EQ(m.Profiles()[*r.index].name, U("游戏"));

}

TEST_F(Profiles, RenameToItsOwnNameChangesNothingAndToAnotherExistingNameIsRefused) {
  WriteFile(folder / "a.bin", 50, 3);
  WriteFile(folder / "b.bin", 50, 4);
  ProfileManager m(folder);
  const auto files = AllFiles();
  // The profile's own file must not count as a name collision, or confirming the dialog without an
  // edit would give NameTaken.
  EXPECT_EQ(m.Rename(0, u"a").status, ProfileStatus::Unchanged);
  const auto taken = m.Rename(0, u"b");
  EXPECT_EQ(taken.status, ProfileStatus::Refused);
  EXPECT_EQ(taken.message, ProfileMessage::NameTaken);
  EXPECT_EQ(FileBytes(folder / "b.bin"), std::vector<std::uint8_t>(50, 4));
  EXPECT_EQ(AllFiles(), files);
}

TEST_F(Profiles, ANameThatIsNoPlainFileNameOrHoldsTheExtensionIsRefusedAndTouchesNothing) {
  WriteFile(folder / "a.bin", 50, 3);
  WriteFile(home / "victim.bin", 5, 1);
  ProfileManager m(folder);
  const auto files = AllFiles();
  // Backslashes are refused like slashes, on every platform. The extension is refused anywhere in
  // the name, also in the middle as in "x.bin.old". The name with a null character needs its
  // length of 3 given, or the string would end after "x".
  const struct {
    std::u16string typed;
    ProfileMessage message;
  } cases[] = {
      {u"", ProfileMessage::NameNotPlain},          {u".", ProfileMessage::NameNotPlain},
      {u"..", ProfileMessage::NameNotPlain},        {u"../victim", ProfileMessage::NameNotPlain},
      {u"../../x", ProfileMessage::NameNotPlain},   {u"a/b", ProfileMessage::NameNotPlain},
      {u"..\\victim", ProfileMessage::NameNotPlain}, {u"\\tmp\\x", ProfileMessage::NameNotPlain},
      {u"/tmp/evil", ProfileMessage::NameNotPlain}, {std::u16string(u"x\0y", 3), ProfileMessage::NameNotPlain},
      {u".bin", ProfileMessage::NameHasExtension},  {u"..bin", ProfileMessage::NameHasExtension},
      {u"a.bin", ProfileMessage::NameHasExtension}, {u"Game.bin", ProfileMessage::NameHasExtension},
      {u"x.bin.old", ProfileMessage::NameHasExtension},
  };
  for (const auto& c : cases) {
    const auto r = m.Rename(0, c.typed);
    EXPECT_EQ(r.status, ProfileStatus::Refused) << Utf16ToUtf8(c.typed);
    EXPECT_EQ(r.message, c.message) << Utf16ToUtf8(c.typed);
    // Every refused name must come with text to show; an empty one would leave the user without a
    // reason.
    EXPECT_FALSE(ProfileMessageText(r.message).empty());
  }
  EXPECT_EQ(AllFiles(), files);
  EXPECT_EQ(FileBytes(home / "victim.bin"), std::vector<std::uint8_t>(5, 1));
  EXPECT_EQ(FileBytes(folder / "a.bin"), std::vector<std::uint8_t>(50, 3));
}

TEST_F(Profiles, AnUnlistedSeventhFileIsNeverOverwritten) {
  for (const char* name : {"a.bin", "b.bin", "c.bin", "d.bin", "e.bin", "f.bin", "g.bin"}) WriteFile(folder / name, 5, 1);
  WriteFile(folder / "g.bin", 5, 7);
  ProfileManager m(folder);
  // The list stops at "f", so comparing with listed names would miss "g" and the rename would
  // replace it. The check has to look at the folder itself.
  EXPECT_EQ(m.Rename(0, u"g").message, ProfileMessage::NameTaken);
  EXPECT_EQ(FileBytes(folder / "g.bin"), std::vector<std::uint8_t>(5, 7));
  EXPECT_TRUE(fs::exists(folder / "a.bin"));
}

TEST(ProfileNames, GeneratedNamesSkipTakenOnes) {
  EXPECT_EQ(FirstFreeProfileName({}), u"Profile_1");
  EXPECT_EQ(FirstFreeProfileName({u"Profile_1", u"Profile_3"}), u"Profile_2");
  EXPECT_EQ(CopyProfileName(u"Profile_1", {u"Profile_1"}), U("复制 Profile_1"));
  EXPECT_EQ(CopyProfileName(u"Profile_1", {u"Profile_1", U("复制 Profile_1")}), U("复制 Profile_1 1"));
  // The first copy has no number and the next one gets 1, so with both taken the result is 2.
  EXPECT_EQ(CopyProfileName(u"P", {U("复制 P"), U("复制 P 1")}), U("复制 P 2"));
  EXPECT_EQ(ProfileNameOfFile(u"Profile_1.bin"), u"Profile_1");
  // A doubled extension is removed completely, not just its last part.
  EXPECT_EQ(ProfileNameOfFile(u"a.bin.bin"), u"a");
  // The extension is cut out of the middle as well, while Rename refuses such a name. A name with
  // a separator gives no value at all.
  EXPECT_EQ(NormalizedProfileName(u"x.bin.old"), u"x.old");
  EXPECT_FALSE(NormalizedProfileName(u"a/b"));
}

TEST(ProfileNames, AnotherPrefixKeepsTheNumberingAndSkipsOnlyTakenNames) {
  using Taken = std::vector<std::u16string>;
  const struct {
    const char* what;
    std::u16string name;
    Taken taken;
    const char* expected;
  } copies[] = {
      {"free", u"P", {u"P"}, "Copy of P"},
      {"taken twice", u"P", {u"P", u"Copy of P", u"Copy of P 1"}, "Copy of P 2"},
      // A Chinese copy does not take the English name, nor the other way round.
      {"beside a Chinese copy", u"P", {u"P", U("复制 P")}, "Copy of P"},
      {"of a Chinese copy", U("复制 P"), {U("复制 P"), U("Copy of 复制 P")}, "Copy of 复制 P 1"},
  };
  // Only the exact candidate names are compared. In the last case the source itself starts with
  // the Chinese prefix, and that stays part of the new name.
  for (const auto& c : copies) {
    EXPECT_EQ(Utf16ToUtf8(CopyProfileName(c.name, c.taken, u"Copy of ")), c.expected) << c.what;
  }
  // Without a prefix argument the Chinese one applies, so the English copy does not stand in its
  // way.
  EXPECT_EQ(CopyProfileName(u"P", {u"Copy of P"}), U("复制 P"));
  // "Profile_1" does not use up number 1 for the prefix "Profil_"; "Profil_1" does, which leads to
  // 2.
  EXPECT_EQ(FirstFreeProfileName({u"Profile_1", u"Profil_1"}, u"Profil_"), u"Profil_2");
  EXPECT_EQ(FirstFreeProfileName({u"Profil_1", u"Profil_2"}), u"Profile_1");
}

TEST_F(Profiles, NewAndCopyNameTheirFilesWithTheGivenPrefixes) {
  WriteProfile(folder / PathFromUtf8("复制 a.bin"), 7480, 4);
  WriteProfile(folder / "a.bin", 7480, 4);
  WriteProfile(folder / "Profil_1.bin", 7480, 4);
  ProfileManager m(folder);
  EXPECT_EQ(m.New(u"Profil_").status, ProfileStatus::Done);
  auto names = Names(m);
  // Looked up after New, since the added Profil_2 sorts ahead of "a" and moves its index.
  const auto a = static_cast<std::size_t>(std::ranges::find(names, "a") - names.begin());
  EXPECT_EQ(m.Copy(a, u"Copy of ").status, ProfileStatus::Done);
  names = Names(m);
  std::ranges::sort(names);
  EXPECT_EQ(names, (std::vector<std::string>{"Copy of a", "Profil_1", "Profil_2", "a", "复制 a"}));
}

}  // namespace
}  // namespace velmora

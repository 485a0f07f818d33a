#pragma once
// The profile folder (ProgramFolder/"Configure"): up to six named copies of the configuration,
// each a file with the layout of keymap.bin. Every operation works on the folder and returns what
// the profile dialog (or the command line) must show; the list is scanned again afterwards.
// No operation creates, reads, renames or deletes a file outside the folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/device_image.h"
#include "core/model/folder_lock.h"
#include "core/model/key_action.h"
#include "core/profile/profile_names.h"

namespace velmora {

inline constexpr std::size_t kMaxProfiles = 6;
inline constexpr const char* kProfileFolderName = "Configure";
std::filesystem::path ProfileFolderOf(const std::filesystem::path& programFolder);
// Creates the profile folder when it is missing; true when it exists afterwards.
bool EnsureProfileFolder(const std::filesystem::path& folder);

// What a profile operation has to tell: the refusals and failures. ProfileMessageText is the
// Chinese text, which velmora-cli prints; the windows show each in their own language.
enum class ProfileMessage : std::uint8_t {
  None,
  TooManyProfiles,        // "最多可以存储6个配置\n"
  SelectProfileToCopy,    // "请选择一个配置文件拷贝\n"
  SelectProfileToSave,    // "请选择一个配置文件存储\n"
  SelectProfileToLoad,    // "请选择一个配置文件打开\n"
  KeepOneProfile,         // "请至少保留一个配置文件\n"
  SelectProfileToDelete,  // "请选择一个配置文件删除\n"
  RenameFailed,           // "Fail"
  // Refusals where the plain operation would lose or mislay data; each says what to do instead.
  NotAProfileFile,        // an import that is no readable file of at least one device image
  NameTaken,              // a rename to a name the folder already holds
  NameHasExtension,       // a rename to a name containing ".bin"
  NameNotPlain,           // a rename to an empty name, "." or "..", or one with a path separator
  FileFailed,             // a profile file could not be written, copied or deleted
  ProfileDamaged,         // a copy of a profile that is no configuration (it would be refused)
  ExportOverProgramFile,  // an export onto keymap.bin, MacroDefine.bin or a profile
  // Not a refusal: a load of an all-zero profile (a new profile of the original program) took
  // the factory configuration instead of switching every key off.
  LoadedFactoryConfiguration,
};
std::u16string_view ProfileMessageText(ProfileMessage message);

enum class ProfileStatus : std::uint8_t {
  Done,
  Refused,    // a precondition failed; `message` is what to show (None: nothing is shown)
  Failed,     // a file could not be read, written, copied or deleted (message FileFailed or "Fail")
  Unchanged,  // nothing to do (a rename to the same or an existing name)
};

struct ProfileResult {
  ProfileStatus status = ProfileStatus::Done;
  ProfileMessage message = ProfileMessage::None;
  std::optional<std::size_t> index;  // the new or renamed profile in the rescanned list
  // Failed because another program held the data folder: "the configuration is in use by ...".
  std::string inUse{};
  // Failed because a file could not be written: the system's reason, with the file's path.
  std::string problem{};
};

struct Profile {
  std::u16string name;         // as listed: the file name with every ".bin" removed
  std::filesystem::path file;  // the file the scan found, inside the folder
};

class ProfileManager {
 public:
  explicit ProfileManager(std::filesystem::path folder);

  const std::filesystem::path& Folder() const { return folder_; }
  // The list as of the last scan: at most six profiles, regular *.bin files of the folder in
  // file-name order (symbolic links and folders are not listed).
  const std::vector<Profile>& Profiles() const { return profiles_; }
  void Scan();

  // "Profile_N" (the first free N; namePrefix instead of "Profile_" when given) holding the
  // factory configuration in the full file layout, so that loading it and saving to the keyboard
  // leaves every key working. Refused at six profiles.
  ProfileResult New(std::u16string_view namePrefix = kNewProfileNamePrefix);
  // "复制 <name>" ("复制 <name> N" when taken; namePrefix instead of "复制 " when given), a copy
  // of the selected profile's file.
  ProfileResult Copy(std::optional<std::size_t> selected, std::u16string_view namePrefix = kCopyProfileNamePrefix);
  // Writes the live image and table into the selected profile's file.
  ProfileResult Save(std::optional<std::size_t> selected, const DeviceImage& image, const KeyActionTable& table);
  // Reads the file the user chose in the open dialog into the live image and table (a file with
  // the image only, as older versions wrote new profiles, leaves the table as it was; the key
  // identities are refreshed), then stores them in the selected profile's file; the live image and
  // table take the file's configuration only once that file was written. A cancelled
  // dialog (no file) changes nothing; so does a file that is no profile (refused, NotAProfileFile).
  // An all-zero file loads as the factory configuration (Done, LoadedFactoryConfiguration).
  ProfileResult Load(std::optional<std::size_t> selected, const std::optional<std::filesystem::path>& chosenFile,
                     DeviceImage& image, KeyActionTable& table);
  // Whether Delete would go ahead (Done) or is refused, so the dialog asks its question only
  // about a deletion that can happen. At least one profile is kept.
  ProfileResult CheckDelete(std::optional<std::size_t> selected) const;
  // Deletes the selected profile's file (after the dialog's question was confirmed).
  ProfileResult Delete(std::optional<std::size_t> selected);
  // Renames profile `index` to the typed name. Its own name changes nothing; a taken name, one
  // with ".bin" and one that is not plain are refused with a message and move nothing; a copy
  // that fails is "Fail".
  ProfileResult Rename(std::size_t index, std::u16string_view typedName);

  int DeleteRetries() const { return deleteRetries_; }

  // The export of Save: the live configuration into a file the user chose. Refused
  // (ExportOverProgramFile) when that file is one of the program's own: keymap.bin,
  // MacroDefine.bin, VER.bin or the lock of the data folder, or any file of the profile folder
  // (links and other names of the same file included).
  ProfileResult Export(const std::filesystem::path& file, const DeviceImage& image,
                       const KeyActionTable& table) const;
  bool IsOwnDataFile(const std::filesystem::path& file) const;

 private:
  // The profile folder lies in the data folder, whose lock covers it.
  FolderLock LockDataFolder() const;

  std::filesystem::path folder_;
  std::vector<Profile> profiles_;
  // A deletion that finds no file is retried; the retries of the whole run are counted, and
  // only the first such deletion retries more than once.
  int deleteRetries_ = 0;
};

// The export and import of the Save and Load dialogs: a configuration file at a path the user
// chose in a file dialog, with the layout of keymap.bin.
bool WriteConfigurationFile(const std::filesystem::path& file, const DeviceImage& image, const KeyActionTable& table,
                            std::string* problem = nullptr);

enum class ConfigurationFileRead {
  NotAProfile,  // not a readable regular file holding a configuration: nothing was changed
  Loaded,       // the image, and the table as far as the file holds one, were read
  Factory,      // an all-zero file: the factory configuration (image and table) was taken
};
// Only a regular file (a link to one counts) whose content is a configuration (see
// configuration_check.h) is read; anything else leaves the image and the table untouched.
ConfigurationFileRead ReadConfigurationFile(const std::filesystem::path& file, DeviceImage& image,
                                            KeyActionTable& table);

}  // namespace velmora

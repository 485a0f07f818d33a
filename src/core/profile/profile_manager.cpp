#include "core/profile/profile_manager.h"

#include <algorithm>
#include <memory>
#include <span>
#include <system_error>
#include <vector>

#include "core/model/configuration.h"
#include "core/model/configuration_check.h"
#include "core/model/data_files.h"
#include "core/model/folder_lock.h"
#include "core/model/utf16.h"
#include "core/profile/profile_names.h"
#include "core/model/utf8_path.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

constexpr int kDeleteRetryLimit = 10;

std::span<const std::uint8_t> TableBytes(const KeyActionTable& table) {
  return {reinterpret_cast<const std::uint8_t*>(table.data()), sizeof(KeyActionTable)};
}
std::span<std::uint8_t> TableBytes(KeyActionTable& table) {
  return {reinterpret_cast<std::uint8_t*>(table.data()), sizeof(KeyActionTable)};
}

// Only plain files are profiles: a symbolic link could lead out of the folder.
bool IsRegularFile(const fs::path& file) {
  std::error_code ec;
  return fs::symlink_status(file, ec).type() == fs::file_type::regular;
}

bool Exists(const fs::path& file) {
  std::error_code ec;
  return fs::symlink_status(file, ec).type() != fs::file_type::not_found && !ec;
}

bool HasProfileExtension(const std::string& fileName) {
  constexpr std::string_view kExtension = ".bin";
  return fileName.size() >= kExtension.size() &&
         fileName.compare(fileName.size() - kExtension.size(), kExtension.size(), kExtension) == 0;
}

ProfileResult Refused(ProfileMessage message) { return {ProfileStatus::Refused, message, std::nullopt}; }
ProfileResult Failed(ProfileMessage message = ProfileMessage::FileFailed, std::string problem = {}) {
  return {ProfileStatus::Failed, message, std::nullopt, {}, std::move(problem)};
}
// Nothing was touched: the folder's lock was held by another program for the whole wait.
ProfileResult InUse(const FolderLock& lock) {
  return {ProfileStatus::Failed, ProfileMessage::FileFailed, std::nullopt, lock.problem()};
}

}  // namespace

fs::path ProfileFolderOf(const fs::path& programFolder) { return programFolder / kProfileFolderName; }

bool EnsureProfileFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  return fs::is_directory(folder, ec);
}

std::u16string_view ProfileMessageText(ProfileMessage message) {
  switch (message) {
    case ProfileMessage::None:
      return {};
    case ProfileMessage::TooManyProfiles:
      return u"最多可以存储6个配置\n";
    case ProfileMessage::SelectProfileToCopy:
      return u"请选择一个配置文件拷贝\n";
    case ProfileMessage::SelectProfileToSave:
      return u"请选择一个配置文件存储\n";
    case ProfileMessage::SelectProfileToLoad:
      return u"请选择一个配置文件打开\n";
    case ProfileMessage::KeepOneProfile:
      return u"请至少保留一个配置文件\n";
    case ProfileMessage::SelectProfileToDelete:
      return u"请选择一个配置文件删除\n";
    case ProfileMessage::RenameFailed:
      return u"Fail";
    case ProfileMessage::NotAProfileFile:
      return u"所选文件不是配置文件，请选择一个由本程序保存的 .bin 配置文件\n";
    case ProfileMessage::NameTaken:
      return u"已有同名的配置文件，请换一个名称\n";
    case ProfileMessage::NameHasExtension:
      return u"配置名称不能包含“.bin”，请换一个名称\n";
    case ProfileMessage::NameNotPlain:
      static_assert(kMaxProfileNameBytes == 240, "the message names the limit");
      return u"配置名称不能为空，不能是“.”或“..”，也不能包含“/”、“\\”或控制字符，长度不能超过240字节，请换一个名称\n";
    case ProfileMessage::FileFailed:
      return u"配置文件无法读写，请检查 Configure 文件夹是否存在并且可以写入\n";
    case ProfileMessage::ProfileDamaged:
      return u"所选配置文件已损坏，不是一个配置，不能复制；请删除它，或用“加载”把一个完好的配置文件存入它\n";
    case ProfileMessage::ExportOverProgramFile:
      return u"不能导出到本程序自己的文件（keymap.bin、MacroDefine.bin 或 Configure 文件夹中的配置文件），请选择别的文件名\n";
    case ProfileMessage::LoadedFactoryConfiguration:
      return u"所选配置文件是空的（全为零），已加载出厂设置；按“保存”把它写入键盘\n";
  }
  return {};
}

bool WriteConfigurationFile(const fs::path& file, const DeviceImage& image, const KeyActionTable& table,
                            std::string* problem) {
  return WriteFileAtomically(file, {std::span<const std::uint8_t>(image.bytes), TableBytes(table)}, problem);
}

ConfigurationFileRead ReadConfigurationFile(const fs::path& file, DeviceImage& image, KeyActionTable& table) {
  std::vector<std::uint8_t> buffer(kKeymapFileSize);
  // Only a readable regular file is a configuration: a folder, a pipe or a device is refused
  // (opening never blocks).
  const auto read = ReadFilePrefix(file, buffer);
  if (!read) return ConfigurationFileRead::NotAProfile;
  const std::size_t n = *read;
  switch (JudgeConfigurationFile(std::span<const std::uint8_t>(buffer).first(n))) {
    case ImageContent::NotAConfiguration:
      return ConfigurationFileRead::NotAProfile;
    case ImageContent::Blank: {
      // Zeros would switch every key off and the lighting out.
      const FactoryState factory = FactoryConfiguration();
      image = factory.image;
      table = factory.table;
      return ConfigurationFileRead::Factory;
    }
    case ImageContent::Configuration:
      break;
  }
  std::copy_n(buffer.begin(), std::min(n, image_layout::kSize), image.bytes.begin());
  if (n > image_layout::kSize) {
    std::copy_n(buffer.begin() + image_layout::kSize, n - image_layout::kSize, TableBytes(table).begin());
  }
  RefreshKeyIdentities(table);
  return ConfigurationFileRead::Loaded;
}

ProfileManager::ProfileManager(fs::path folder) : folder_(std::move(folder)) { Scan(); }

FolderLock ProfileManager::LockDataFolder() const {
  return FolderLock::Acquire(folder_.parent_path(), LockMode::Exclusive);
}

void ProfileManager::Scan() {
  profiles_.clear();
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& file = it->path();
    if (HasProfileExtension(PathToUtf8(file.filename())) && IsRegularFile(file)) files.push_back(file);
  }
  std::vector<Profile> found;
  for (const fs::path& file : files) found.push_back({ProfileNameOfFile(Utf8ToUtf16(PathToUtf8(file.filename()))), file});
  // The order of the names shown ("a" before "a-b", which their file names "a.bin" and "a-b.bin"
  // would swap), so that the same folder always lists the same six, in the order seen.
  std::ranges::sort(found, [](const Profile& a, const Profile& b) { return a.name < b.name; });
  if (found.size() > kMaxProfiles) found.resize(kMaxProfiles);
  profiles_ = std::move(found);
}

namespace {

std::vector<std::u16string> NamesOf(const std::vector<Profile>& profiles) {
  std::vector<std::u16string> names;
  for (const Profile& p : profiles) names.push_back(p.name);
  return names;
}

std::optional<std::size_t> IndexOf(const std::vector<Profile>& profiles, const fs::path& file) {
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    if (profiles[i].file == file) return i;
  }
  return std::nullopt;
}

// A name from `makeName` whose file does not exist yet: names whose file exists (unlisted, or
// differing from a listed one only by how it is written) are skipped like taken names.
template <typename MakeName>
std::optional<fs::path> FreeProfileFile(const fs::path& folder, std::vector<std::u16string> taken, MakeName makeName) {
  for (;;) {
    const std::u16string name = makeName(taken);
    const auto file = ProfileFileIn(folder, name);
    if (!file) return std::nullopt;
    if (!Exists(*file)) return file;
    taken.push_back(name);
  }
}

}  // namespace

ProfileResult ProfileManager::New(std::u16string_view namePrefix) {
  const FolderLock lock = LockDataFolder();
  if (lock.status() == FolderLock::Status::InUse) return InUse(lock);
  if (profiles_.size() >= kMaxProfiles) return Refused(ProfileMessage::TooManyProfiles);
  const auto file = FreeProfileFile(folder_, NamesOf(profiles_), [&](const auto& taken) {
    return FirstFreeProfileName(taken, namePrefix);
  });
  const FactoryState factory = FactoryConfiguration();
  std::string problem;
  const bool written = file && WriteConfigurationFile(*file, factory.image, factory.table, &problem);
  Scan();
  if (!written) return Failed(ProfileMessage::FileFailed, problem);
  return {ProfileStatus::Done, ProfileMessage::None, IndexOf(profiles_, *file)};
}

ProfileResult ProfileManager::Copy(std::optional<std::size_t> selected, std::u16string_view namePrefix) {
  const FolderLock lock = LockDataFolder();
  if (lock.status() == FolderLock::Status::InUse) return InUse(lock);
  if (!selected || *selected >= profiles_.size()) return Refused(ProfileMessage::SelectProfileToCopy);
  if (profiles_.size() >= kMaxProfiles) return Refused(ProfileMessage::None);
  const Profile source = profiles_[*selected];

  std::vector<std::uint8_t> buffer(kKeymapFileSize, 0);
  const auto read = IsRegularFile(source.file) ? ReadFilePrefix(source.file, buffer) : std::nullopt;
  if (!read) {
    Scan();
    return Failed();
  }
  // A copy of what Load would refuse would only spread the damage (and look like a profile).
  if (JudgeConfigurationFile(std::span<const std::uint8_t>(buffer).first(*read)) == ImageContent::NotAConfiguration) {
    Scan();
    return Refused(ProfileMessage::ProfileDamaged);
  }
  const auto file = FreeProfileFile(folder_, NamesOf(profiles_), [&](const auto& taken) {
    return CopyProfileName(source.name, taken, namePrefix);
  });
  std::string problem;
  const bool written = file && WriteFileAtomically(*file, {std::span<const std::uint8_t>(buffer)}, &problem);
  Scan();
  if (!written) return Failed(ProfileMessage::FileFailed, problem);
  return {ProfileStatus::Done, ProfileMessage::None, IndexOf(profiles_, *file)};
}

ProfileResult ProfileManager::Save(std::optional<std::size_t> selected, const DeviceImage& image,
                                   const KeyActionTable& table) {
  const FolderLock lock = LockDataFolder();
  if (lock.status() == FolderLock::Status::InUse) return InUse(lock);
  if (!selected || *selected >= profiles_.size()) return Refused(ProfileMessage::SelectProfileToSave);
  std::string problem;
  const bool written = WriteConfigurationFile(profiles_[*selected].file, image, table, &problem);
  Scan();
  return written ? ProfileResult{} : Failed(ProfileMessage::FileFailed, problem);
}

ProfileResult ProfileManager::Load(std::optional<std::size_t> selected, const std::optional<fs::path>& chosenFile,
                                   DeviceImage& image, KeyActionTable& table) {
  const FolderLock lock = LockDataFolder();
  if (lock.status() == FolderLock::Status::InUse) return InUse(lock);
  if (!selected || *selected >= profiles_.size()) return Refused(ProfileMessage::SelectProfileToLoad);
  // Without a file read, the selected profile keeps its content.
  if (!chosenFile) return {ProfileStatus::Unchanged, ProfileMessage::None, std::nullopt};
  const fs::path target = profiles_[*selected].file;
  // Read into copies: the live configuration changes only once the profile holds it too, so a
  // load that fails leaves the window as it was.
  DeviceImage loadedImage = image;
  const auto loadedTable = std::make_unique<KeyActionTable>(table);
  const ConfigurationFileRead read = ReadConfigurationFile(*chosenFile, loadedImage, *loadedTable);
  if (read == ConfigurationFileRead::NotAProfile) return Refused(ProfileMessage::NotAProfileFile);
  std::string problem;
  const bool written = WriteConfigurationFile(target, loadedImage, *loadedTable, &problem);
  Scan();
  if (!written) return Failed(ProfileMessage::FileFailed, problem);
  image = loadedImage;
  table = *loadedTable;
  if (read == ConfigurationFileRead::Factory) {
    return {ProfileStatus::Done, ProfileMessage::LoadedFactoryConfiguration, std::nullopt};
  }
  return {};
}

ProfileResult ProfileManager::CheckDelete(std::optional<std::size_t> selected) const {
  if (profiles_.size() == 1) return Refused(ProfileMessage::KeepOneProfile);
  if (!selected || *selected >= profiles_.size()) return Refused(ProfileMessage::SelectProfileToDelete);
  return {};
}

ProfileResult ProfileManager::Delete(std::optional<std::size_t> selected) {
  const FolderLock lock = LockDataFolder();
  if (lock.status() == FolderLock::Status::InUse) return InUse(lock);
  if (const ProfileResult check = CheckDelete(selected); check.status != ProfileStatus::Done) return check;
  const fs::path file = profiles_[*selected].file;

  bool removed = false;
  if (IsRegularFile(file) || !Exists(file)) {
    std::error_code ec;
    removed = fs::remove(file, ec);
    // A file that was not found is tried again; the retries of the whole run are counted, so only
    // the first such deletion retries up to eleven times, every later one once.
    while (!removed && !ec) {
      removed = fs::remove(file, ec);
      ++deleteRetries_;
      if (deleteRetries_ > kDeleteRetryLimit) break;
    }
  }
  Scan();
  return removed ? ProfileResult{} : Failed();
}

ProfileResult ProfileManager::Rename(std::size_t index, std::u16string_view typedName) {
  const FolderLock lock = LockDataFolder();
  if (lock.status() == FolderLock::Status::InUse) return InUse(lock);
  if (index >= profiles_.size()) return Refused(ProfileMessage::None);
  const auto refused = [this](ProfileMessage message) {
    Scan();
    return Refused(message);
  };
  // The list shows names without ".bin", so a typed ".bin" would not be the name the user sees.
  if (typedName.find(kProfileExtension) != std::u16string_view::npos) return refused(ProfileMessage::NameHasExtension);
  const auto target = ProfileFileIn(folder_, typedName);
  if (!target) return refused(ProfileMessage::NameNotPlain);
  const fs::path source = profiles_[index].file;
  if (*target == source) {
    Scan();
    return {ProfileStatus::Unchanged, ProfileMessage::None, IndexOf(profiles_, *target)};
  }
  if (IndexOf(profiles_, *target) || Exists(*target)) return refused(ProfileMessage::NameTaken);

  // One rename: a kill leaves the profile under its old name or its new one, never half of it.
  const bool renamed = IsRegularFile(source) && RenameWithoutReplacing(source, *target);
  if (!renamed) {
    Scan();
    return Failed(ProfileMessage::RenameFailed);
  }
  Scan();
  return {ProfileStatus::Done, ProfileMessage::None, IndexOf(profiles_, *target)};
}

namespace {

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

}  // namespace

bool ProfileManager::IsOwnDataFile(const fs::path& file) const {
  const fs::path data = folder_.parent_path();
  std::error_code ec;
  // Links along the way are followed, so that another name for a folder is still that folder.
  fs::path resolved = fs::weakly_canonical(file, ec);
  if (ec) resolved = file;
  const fs::path parent = resolved.parent_path();
  if (SameFile(parent, folder_)) return true;
  for (const char* name : {kKeymapFileName, kMacroFileName, kVersionFileName, kFolderLockFileName}) {
    const fs::path own = data / name;
    if (SameFile(parent, data) && resolved.filename() == fs::path(name)) return true;
    if (SameFile(resolved, own)) return true;  // a hard link to it
  }
  return false;
}

ProfileResult ProfileManager::Export(const fs::path& file, const DeviceImage& image, const KeyActionTable& table) const {
  if (IsOwnDataFile(file)) return Refused(ProfileMessage::ExportOverProgramFile);
  std::string problem;
  if (!WriteConfigurationFile(file, image, table, &problem)) return Failed(ProfileMessage::FileFailed, problem);
  return {};
}

}  // namespace velmora

#include "core/model/program_folders.h"

#include <system_error>
#include <utility>
#include <vector>

#include "core/model/data_files.h"
#include "core/model/safe_file.h"
#include "core/profile/profile_manager.h"
#include "core/model/utf8_path.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// "/usr/bin/" and "/usr/bin" name the same folder; without the trailing separator its parent is
// the prefix.
fs::path WithoutTrailingSeparator(const fs::path& folder) {
  fs::path normal = folder.lexically_normal();
  if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
  return normal;
}

}  // namespace

FolderResolution ResolveProgramFolders(const FolderRequest& request) {
  FolderResolution result;
  ProgramFolders folders;
  const fs::path executable = WithoutTrailingSeparator(request.executableFolder);
  const fs::path installed = (executable.parent_path() / kInstalledAssetsFolder).lexically_normal();

  // A skin beside the executable wins: a build folder, or a copy unpacked anywhere. Without one,
  // an installed copy's shared folder; failing both, the executable's folder (the skin is then
  // reported missing there).
  const bool isInstalled = !IsFolder(executable / kSkinFolderName) && IsFolder(installed);
  folders.assets = isInstalled ? installed : executable;

  if (request.home) {
    folders.data = WithoutTrailingSeparator(*request.home);
  } else if (!isInstalled && request.writable && request.writable(executable)) {
    folders.data = executable;
  } else {
    // The XDG base directories: a relative XDG_DATA_HOME is invalid and ignored.
    fs::path base;
    if (!request.xdgDataHome.empty() && fs::path(request.xdgDataHome).is_absolute()) {
      base = request.xdgDataHome;
    } else if (!request.userHome.empty() && fs::path(request.userHome).is_absolute()) {
      base = fs::path(request.userHome) / ".local" / "share";
    } else {
      result.error =
          "no folder for the data files: neither XDG_DATA_HOME nor HOME names a folder; set one of them, "
          "or choose a folder with --home DIR";
      return result;
    }
    folders.data = WithoutTrailingSeparator(base / kDataFolderName);
    folders.seedDataFromAssets = true;
  }
  result.folders = std::move(folders);
  return result;
}

DataFolderPreparation PrepareDataFolder(const ProgramFolders& folders) {
  DataFolderPreparation result;
  std::error_code ec;
  if (!IsFolder(folders.data)) {
    // The folders above it as any program makes them; the data folder itself is the user's alone
    // (host actions in keymap.bin name programs the window starts).
    if (const fs::path parent = folders.data.parent_path(); !parent.empty()) fs::create_directories(parent, ec);
    std::string problem;
    if (ec || !CreatePrivateFolder(folders.data, &problem)) {
      result.ok = false;
      result.error = "cannot create the data folder " + PathToUtf8(folders.data) + ": " +
                     (ec ? ec.message() : problem);
      return result;
    }
  }
  if (!folders.seedDataFromAssets) return result;

  const fs::path shipped = ProfileFolderOf(folders.assets);
  const fs::path profiles = ProfileFolderOf(folders.data);
  if (Exists(profiles) || !IsFolder(shipped)) return result;
  fs::create_directory(profiles, ec);
  if (ec) {
    result.error = "cannot create " + PathToUtf8(profiles) + ": " + ec.message();
    return result;
  }
  for (fs::directory_iterator it(shipped, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileError;
    if (!it->is_regular_file(fileError)) continue;
    const fs::path target = profiles / it->path().filename();
    if (Exists(target)) continue;
    // Read and saved as the program saves its files, so that the copy gets the user's umask and
    // not the shipped file's mode.
    std::vector<std::uint8_t> bytes(kKeymapFileSize + 1);
    const FileRead read = ReadRegularFile(it->path(), bytes);
    std::string problem = read.problem;
    if (read.status == FileReadStatus::Read && read.size <= kKeymapFileSize) {
      bytes.resize(read.size);
      if (WriteFileAtomically(target, {std::span<const std::uint8_t>(bytes)}, &problem)) {
        ++result.copiedDefaults;
        continue;
      }
    } else if (read.status == FileReadStatus::Read) {
      problem = PathToUtf8(it->path()) + ": larger than any configuration file";
    }
    result.error = "cannot copy " + PathToUtf8(it->path()) + " to " + PathToUtf8(target) + ": " + problem;
  }
  if (ec) result.error = "cannot list " + PathToUtf8(shipped) + ": " + ec.message();
  return result;
}

ExpectedVersion ReadExpectedVersion(const ProgramFolders& folders) {
  return ReadExpectedVersion(folders.assets);
}

}  // namespace velmora

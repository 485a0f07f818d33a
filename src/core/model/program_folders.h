#pragma once
// The two folders the program works from.
//
// The assets are what a release ships: png/ (the skin), VER.bin, Configure/Profile_1.bin and the
// update program. They lie beside the executable (a build folder, or a copy unpacked anywhere)
// or, for an installed copy (bin/velmora), in <prefix>/share/velmora.
//
// The data folder holds what the program writes: keymap.bin, MacroDefine.bin and Configure/.
// --home DIR chooses it. Otherwise it is the executable's folder when the assets lie there and
// the folder is writable (the portable layout), else $XDG_DATA_HOME/velmora (by default
// ~/.local/share/velmora; on Windows %APPDATA%\velmora), which is created on first start with the
// shipped profiles copied in.
//
// The desktop program and velmora-cli both resolve their folders here.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/model/device_image.h"

namespace velmora {

inline constexpr const char* kSkinFolderName = "png";
inline constexpr const char* kDataFolderName = "velmora";
// Where an installed copy keeps its assets, from the folder above its bin/.
inline constexpr const char* kInstalledAssetsFolder = "share/velmora";

struct ProgramFolders {
  std::filesystem::path assets;
  std::filesystem::path data;
  // The data folder is the user's own (XDG) one: it is created when missing and receives the
  // shipped profiles when it has no profile folder yet.
  bool seedDataFromAssets = false;

  std::filesystem::path skin() const { return assets / kSkinFolderName; }
};

// What the folders are decided from. FolderRequestFromEnvironment fills it from the process.
struct FolderRequest {
  std::filesystem::path executableFolder;       // absolute
  std::optional<std::filesystem::path> home;    // --home DIR
  std::string xdgDataHome;                      // $XDG_DATA_HOME, empty when unset
  std::string userHome;                         // $HOME, empty when unset
  std::function<bool(const std::filesystem::path&)> writable;  // whether a folder can be written
};

struct FolderResolution {
  std::optional<ProgramFolders> folders;
  std::string error;  // when there are none: what is missing and what to do
};

FolderResolution ResolveProgramFolders(const FolderRequest& request);

// The request for this process: the environment's XDG_DATA_HOME and HOME (on Windows APPDATA and
// USERPROFILE), and the system's answer to whether a folder is writable.
FolderRequest FolderRequestFromEnvironment(const std::filesystem::path& executableFolder,
                                           std::optional<std::filesystem::path> home);

struct DataFolderPreparation {
  bool ok = true;           // the data folder exists
  int copiedDefaults = 0;   // shipped files copied in
  std::string error;        // what failed (also set, with ok still true, when a copy failed)
};

// Creates the data folder when it is missing and, for the user's own data folder without a
// profile folder, copies the shipped profiles in. Nothing that exists is overwritten.
DataFolderPreparation PrepareDataFolder(const ProgramFolders& folders);

// The firmware version this release expects: the shipped VER.bin, from the assets. A copy in a
// data folder that is not the program folder is not read: left there by an older release, it
// would hide a newer release's firmware offer.
ExpectedVersion ReadExpectedVersion(const ProgramFolders& folders);

}  // namespace velmora

#pragma once
// The desktop program's command line: --home DIR (the data folder; see program_folders.h for
// the default), --sim FILE (use a simulated keyboard kept in FILE instead of a real one) and
// --lang CODE (the windows' language instead of the system's).
#include <filesystem>
#include <optional>
#include <string>

#include <QString>
#include <QStringList>

#include "core/model/program_folders.h"

namespace velmora::gui {

struct LaunchOptions {
  ProgramFolders folders;  // the assets (skin, VER.bin) and the data folder
  std::optional<std::filesystem::path> simulatedKeyboard;
  std::optional<std::string> language;
};

struct LaunchParse {
  std::optional<LaunchOptions> options;  // empty: do not start (help asked for, or an error)
  bool helpRequested = false;
  QString message;                       // the usage text or the error, for the terminal
};

// arguments as QCoreApplication::arguments() gives them (the program name first); the folders
// are resolved from executableFolder and the environment.
LaunchParse ParseLaunchOptions(const QStringList& arguments, const QString& executableFolder);

// Paths between Qt and the standard library in the file system's own encoding.
std::filesystem::path ToPath(const QString& text);
QString FromPath(const std::filesystem::path& path);

}  // namespace velmora::gui

#pragma once
// The desktop program's command line: --home DIR (the program folder; the executable's folder
// by default) and --sim FILE (use a simulated keyboard kept in FILE instead of a real one).
#include <filesystem>
#include <optional>

#include <QString>
#include <QStringList>

namespace velmora::gui {

struct LaunchOptions {
  std::filesystem::path programFolder;
  std::optional<std::filesystem::path> simulatedKeyboard;
};

struct LaunchParse {
  std::optional<LaunchOptions> options;  // empty: do not start (help asked for, or an error)
  bool helpRequested = false;
  QString message;                       // the usage text or the error, for the terminal
};

// arguments as QCoreApplication::arguments() gives them (the program name first).
LaunchParse ParseLaunchOptions(const QStringList& arguments, const QString& executableFolder);

// Paths between Qt and the standard library in the file system's own encoding.
std::filesystem::path ToPath(const QString& text);
QString FromPath(const std::filesystem::path& path);

}  // namespace velmora::gui

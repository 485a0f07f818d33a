/*
 * Turns the command line into launch options: the shared parser reads the arguments, then the
 * program's folders are resolved and relative paths made absolute. Options are filled in only when
 * both steps succeed; otherwise the caller gets the message and the help flag.
 */
#include "gui/qt/app/launch_options.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "screens/program/launch_arguments.h"

namespace velmora::gui {

std::filesystem::path ToPath(const QString& text) {
#ifdef _WIN32
  return std::filesystem::path(text.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(text).toStdString());
#endif
}

QString FromPath(const std::filesystem::path& path) {
#ifdef _WIN32
  return QString::fromStdWString(path.native());
#else
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

LaunchParse ParseLaunchOptions(const QStringList& arguments, const QString& executableFolder) {
  // The same command line as the Windows program's, parsed by the same rules.
  std::vector<std::string> given;
  // Index 0 is the program name and is left out: {velmora, --lang, en} becomes {--lang, en}.
  for (qsizetype i = 1; i < arguments.size(); ++i) given.push_back(arguments[i].toStdString());
  const screens::LaunchArgumentsParse parsed = screens::ParseLaunchArguments(given);

  LaunchParse result;
  result.helpRequested = parsed.helpRequested;
  result.message = QString::fromStdString(parsed.message);
  // Message and help flag are already copied, so the caller can tell a help request from an error.
  if (!parsed.arguments) return result;

  LaunchOptions options;
  std::optional<std::filesystem::path> homeFolder;
  // Made absolute against the current directory now, so a later change of directory cannot move
  // the data folder.
  if (parsed.arguments->home) homeFolder = ToPath(QDir(QString::fromStdString(*parsed.arguments->home)).absolutePath());
  const FolderResolution resolved =
      ResolveProgramFolders(FolderRequestFromEnvironment(ToPath(QDir(executableFolder).absolutePath()), homeFolder));
  if (!resolved.folders) {
    // The caller writes the message with fputs, which adds no line end of its own.
    result.message = QString::fromStdString(resolved.error) + QLatin1Char('\n');
    return result;
  }
  options.folders = *resolved.folders;
  if (parsed.arguments->simulatedKeyboard)
    options.simulatedKeyboard = ToPath(QFileInfo(QString::fromStdString(*parsed.arguments->simulatedKeyboard)).absoluteFilePath());
  options.language = parsed.arguments->language;
  result.options = options;
  return result;
}

}  // namespace velmora::gui

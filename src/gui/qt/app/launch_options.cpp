#include "gui/qt/app/launch_options.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Velmora keyboard configurator"));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help."));
  const QCommandLineOption home(QStringLiteral("home"),
                                QStringLiteral("Keep the data files (keymap.bin, MacroDefine.bin, Configure/) in DIR."),
                                QStringLiteral("DIR"));
  const QCommandLineOption sim(QStringLiteral("sim"),
                               QStringLiteral("Use a simulated keyboard kept in FILE."),
                               QStringLiteral("FILE"));
  parser.addOption(help);
  parser.addOption(home);
  parser.addOption(sim);

  LaunchParse result;
  if (!parser.parse(arguments)) {
    result.message = parser.errorText() + QLatin1Char('\n') + parser.helpText();
    return result;
  }
  if (parser.isSet(help)) {
    result.helpRequested = true;
    result.message = parser.helpText();
    return result;
  }
  if (!parser.positionalArguments().isEmpty()) {
    result.message = QStringLiteral("Unexpected argument: %1\n").arg(parser.positionalArguments().first()) +
                     parser.helpText();
    return result;
  }
  if (parser.isSet(home) && parser.value(home).isEmpty()) {
    result.message = QStringLiteral("--home needs a folder\n") + parser.helpText();
    return result;
  }
  if (parser.isSet(sim) && parser.value(sim).isEmpty()) {
    result.message = QStringLiteral("--sim needs a file\n") + parser.helpText();
    return result;
  }

  LaunchOptions options;
  std::optional<std::filesystem::path> homeFolder;
  if (parser.isSet(home)) homeFolder = ToPath(QDir(parser.value(home)).absolutePath());
  const FolderResolution resolved =
      ResolveProgramFolders(FolderRequestFromEnvironment(ToPath(QDir(executableFolder).absolutePath()), homeFolder));
  if (!resolved.folders) {
    result.message = QString::fromStdString(resolved.error) + QLatin1Char('\n');
    return result;
  }
  options.folders = *resolved.folders;
  if (parser.isSet(sim)) options.simulatedKeyboard = ToPath(QFileInfo(parser.value(sim)).absoluteFilePath());
  result.options = options;
  return result;
}

}  // namespace velmora::gui

/*
 * Each call checks its target first and then passes it to Qt, so false means either that the check
 * failed or that Qt could not start the opening. Nothing waits for the opened program to finish,
 * and the methods share no state.
 */
#include "gui/qt/app/qt_launcher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QUrl>

#include "gui/qt/app/launch_options.h"

namespace velmora::gui {

bool QtLauncher::OpenFile(const std::filesystem::path& file) {
  const QString path = FromPath(file);
  if (path.isEmpty() || !QFileInfo::exists(path)) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtLauncher::OpenFolder(const std::filesystem::path& folder) {
  const QString path = FromPath(folder);
  if (path.isEmpty() || !QFileInfo(path).isDir()) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtLauncher::StartProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                              const std::filesystem::path& workingFolder) {
  const QString path = FromPath(program);
  if (path.isEmpty() || !QFileInfo(path).isFile()) return false;
  QStringList list;
  for (const std::string& argument : arguments) list << QString::fromStdString(argument);
  // Each argument is its own list entry, so one with spaces stays whole. With an empty working
  // folder the program inherits this process's current directory.
  return QProcess::startDetached(path, list, workingFolder.empty() ? QString() : FromPath(workingFolder));
}

bool QtLauncher::OpenUrl(const std::string& url) {
  const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
  if (!address.isValid() || address.host().isEmpty()) return false;
  const QString scheme = address.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return false;
  return QDesktopServices::openUrl(address);
}

}  // namespace velmora::gui

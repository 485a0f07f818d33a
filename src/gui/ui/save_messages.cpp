/*
 * Builds the texts shown when a save or read cannot go ahead.
 */
#include "gui/ui/save_messages.h"

namespace velmora::gui {

QString FolderInUseText(const std::string& holder, const QString& notDone, const QString& again) {
  return QStringLiteral("%1。\n%2请等它结束后%3。").arg(QString::fromStdString(holder), notDone, again);
}

QString NotWrittenText(const QString& what, const std::string& problem, const QString& next) {
  // One arg call fills all places in a single pass, so a %1 inside the problem text stays as it
  // is.
  return QStringLiteral("%1\n%2\n请确认数据文件夹可以写入、也没有别的程序正在使用它，然后%3。").arg(what, QString::fromStdString(problem), next);
}

QString NothingReadText(const QString& refused) {
  return QStringLiteral("还没有从键盘读取过设置（没有 keymap.bin），%1。\n请连接键盘，等窗口读出键盘的设置后再试。")
      .arg(refused);
}

}  // namespace velmora::gui

/*
 * Converts the message parts to UTF-8, lets the screens' functions of the same names build the
 * sentences and converts the results back to QString; holder and problem are std::string already
 * and pass through unchanged.
 */
#include "gui/qt/ui/save_messages.h"

#include "screens/save_messages.h"

namespace velmora::gui {

namespace {
std::string U8(const QString& text) { return text.toStdString(); }
QString Q(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

QString FolderInUseText(const std::string& holder, const QString& notDone, const QString& again) {
  return Q(screens::FolderInUseText(holder, U8(notDone), U8(again)));
}

QString NotWrittenText(const QString& what, const std::string& problem, const QString& next) {
  return Q(screens::NotWrittenText(U8(what), problem, U8(next)));
}

QString NothingReadText(const QString& refused) { return Q(screens::NothingReadText(U8(refused))); }

}  // namespace velmora::gui

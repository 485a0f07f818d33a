/*
 * Picks the home page address, reading the environment on each call and falling back to the
 * built-in one.
 */
#include "gui/ui/main_window_help.h"

#include <QUrl>
#include <QtGlobal>

namespace velmora::gui {

QString HomePageAddress() {
  const QString fromEnvironment = qEnvironmentVariable(kHomePageVariable).trimmed();
  if (!fromEnvironment.isEmpty()) {
    const QUrl url(fromEnvironment, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The host test turns away an address that has a scheme but names no server.
    if (url.isValid() && !url.host().isEmpty() && (scheme == "http" || scheme == "https")) {
      return fromEnvironment;
    }
  }
  return QString::fromLatin1(kDefaultHomePage);
}

}  // namespace velmora::gui

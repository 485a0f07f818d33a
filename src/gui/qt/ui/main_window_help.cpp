/*
 * Picks the address behind the help row and shortens an address to the text that row shows. The
 * shortening works on a copy, so the caller still has the whole address to open.
 */
#include "gui/qt/ui/main_window_help.h"

#include <QFontMetrics>
#include <QUrl>
#include <QtGlobal>

#include "gui/qt/ui/skin_draw.h"

namespace velmora::gui {

QString HomePageAddress() {
  const QString fromEnvironment = qEnvironmentVariable(kHomePageVariable).trimmed();
  if (!fromEnvironment.isEmpty()) {
    const QUrl url(fromEnvironment, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A bare host name parses as a path with no scheme or host, so it fails here and the built-in
    // address is used.
    if (url.isValid() && !url.host().isEmpty() && (scheme == "http" || scheme == "https")) {
      return fromEnvironment;
    }
  }
  return QString::fromLatin1(kDefaultHomePage);
}

QString HelpAddressText(const QString& address) {
  QString shown = address;
  for (const QString& scheme : {QStringLiteral("https://"), QStringLiteral("http://")}) {
    if (shown.startsWith(scheme, Qt::CaseInsensitive)) {
      shown.remove(0, scheme.size());
      // At most one scheme is taken off.
      break;
    }
  }
  if (shown.endsWith(QLatin1Char('/'))) shown.chop(1);
  const QFontMetrics metrics(SkinFont(SkinFace::Hei, kHelpTextHeight));
  return metrics.elidedText(shown, Qt::ElideRight, kHelpTextWidth);
}

}  // namespace velmora::gui

#include "gui/app/splash_screen.h"

#include <QPainter>
#include <QTimerEvent>

#include "gui/ui/skin_draw.h"
#include "gui/ui/skin_image.h"

namespace velmora::gui {

CSplashScreen::CSplashScreen(const QString& pngFolder, QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      m_szImagePath(SkinPath(pngFolder, QString::fromLatin1(kSplashFileName))) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

int CSplashScreen::Run() {
  const SkinImage picture = LoadSkinImage(m_szImagePath);
  m_size = picture.isNull() ? QSize(0, 0) : picture.pixels.size();
  // Without its picture the splash has nothing to show, but it still keeps its time.
  setAttribute(Qt::WA_DontShowOnScreen, m_size.isEmpty());
  if (!m_size.isEmpty()) setFixedSize(m_size);
  m_timer.start(kSplashTickMs, Qt::PreciseTimer, this);
  return exec();
}

void CSplashScreen::paintEvent(QPaintEvent*) {
  const SkinImage picture = LoadSkinImage(m_szImagePath);
  QPainter painter(this);
  CopySkinPixels(painter, QPoint(0, 0), picture.pixels, QRect(QPoint(0, 0), m_size));
}

void CSplashScreen::timerEvent(QTimerEvent* event) {
  if (event->timerId() != m_timer.timerId()) {
    QDialog::timerEvent(event);
    return;
  }
  if (m_nTicks > kSplashLastTick) accept();
  ++m_nTicks;
}

void CSplashScreen::done(int result) {
  m_timer.stop();
  QDialog::done(result);
}

}  // namespace velmora::gui

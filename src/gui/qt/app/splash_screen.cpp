#include "gui/qt/app/splash_screen.h"

#include <QPainter>
#include <QTimerEvent>

#include "gui/qt/ui/skin_draw.h"
#include "gui/qt/ui/skin_image.h"

namespace velmora::gui {

SplashScreen::SplashScreen(const QString& pngFolder, QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      imagePath_(SkinPath(pngFolder, QString::fromLatin1(kSplashFileName))) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

int SplashScreen::Run() {
  const SkinImage picture = LoadSkinImage(imagePath_);
  size_ = picture.isNull() ? QSize(0, 0) : picture.pixels.size();
  // Without its picture the splash has nothing to show, but it still keeps its time.
  setAttribute(Qt::WA_DontShowOnScreen, size_.isEmpty());
  if (!size_.isEmpty()) setFixedSize(size_);
  timer_.start(kSplashTickMs, Qt::PreciseTimer, this);
  return exec();
}

void SplashScreen::paintEvent(QPaintEvent*) {
  const SkinImage picture = LoadSkinImage(imagePath_);
  QPainter painter(this);
  CopySkinPixels(painter, QPoint(0, 0), picture.pixels, QRect(QPoint(0, 0), size_));
}

void SplashScreen::timerEvent(QTimerEvent* event) {
  if (event->timerId() != timer_.timerId()) {
    QDialog::timerEvent(event);
    return;
  }
  if (ticks_ > kSplashLastTick) accept();
  ++ticks_;
}

void SplashScreen::done(int result) {
  timer_.stop();
  QDialog::done(result);
}

}  // namespace velmora::gui

/*
 * Run loads the picture for its size, starts the timer and enters a modal loop; each tick goes to
 * the screen object, and the tick for which it returns true closes the dialog and ends Run.
 */
#include "gui/qt/app/splash_screen.h"

#include <QPainter>
#include <QTimerEvent>

#include "gui/qt/ui/qt_canvas.h"
#include "gui/qt/ui/skin_image.h"

namespace velmora::gui {

SplashScreen::SplashScreen(const QString& pngFolder, QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint), pngFolder_(pngFolder) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

int SplashScreen::Run() {
  const SkinImage picture = LoadSkinImage(SkinPicturePath(pngFolder_, QString::fromLatin1(screens::kSplashPicture)));
  size_ = picture.isNull() ? QSize(0, 0) : picture.pixels.size();
  const bool shown = screens::SplashScreen::Shown({size_.width(), size_.height()});
  // When the picture is not to be shown, the dialog still runs its modal loop unseen, so the ticks
  // end it in the same way.
  setAttribute(Qt::WA_DontShowOnScreen, !shown);
  if (shown) setFixedSize(size_);
  timer_.start(screens::kSplashTickMilliseconds, Qt::PreciseTimer, this);
  return exec();
}

void SplashScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QtCanvas canvas(painter, pngFolder_);
  screen_.Paint(canvas);
}

void SplashScreen::timerEvent(QTimerEvent* event) {
  if (event->timerId() != timer_.timerId()) {
    QDialog::timerEvent(event);
    return;
  }
  if (screen_.Tick()) accept();
}

// Both accept and reject come through here, so the timer stops however the dialog closes.
void SplashScreen::done(int result) {
  timer_.stop();
  QDialog::done(result);
}

}  // namespace velmora::gui

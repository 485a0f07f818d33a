#pragma once
// The Qt front end of the splash (screens/splash): a borderless modal window at the picture's
// size, painted by the screen, with a precise timer whose ticks the screen counts.
#include <QBasicTimer>
#include <QDialog>
#include <QSize>
#include <QString>

#include "screens/splash/splash_screen.h"

namespace velmora::gui {

class SplashScreen : public QDialog {
  Q_OBJECT
 public:
  // pngFolder: the skin folder (program folder + "png/").
  explicit SplashScreen(const QString& pngFolder, QWidget* parent = nullptr);

  // Shows the picture modally and returns when it has closed itself.
  int Run();

  int ticks() const { return screen_.Ticks(); }
  QSize pictureSize() const { return size_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void done(int result) override;

 private:
  QString pngFolder_;
  screens::SplashScreen screen_;
  QSize size_;
  QBasicTimer timer_;
};

}  // namespace velmora::gui

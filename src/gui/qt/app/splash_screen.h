#pragma once
// The splash screen shown for about a second while the main window starts: one borderless
// picture, png/SplashScreen.png, at its own size, closing itself at the 52nd tick of a 20 ms
// timer. One instance serves the whole run; its tick count is never reset.
#include <QBasicTimer>
#include <QDialog>
#include <QSize>
#include <QString>

namespace velmora::gui {

inline constexpr char kSplashFileName[] = "SplashScreen.png";
inline constexpr int kSplashTickMs = 20;
inline constexpr int kSplashLastTick = 50;  // the tick after the one that finds more than this closes

class SplashScreen : public QDialog {
  Q_OBJECT
 public:
  // pngFolder: the skin folder (program folder + "png/").
  explicit SplashScreen(const QString& pngFolder, QWidget* parent = nullptr);

  // Shows the picture modally and returns when it has closed itself.
  int Run();

  int ticks() const { return ticks_; }
  QSize pictureSize() const { return size_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void done(int result) override;

 private:
  QString imagePath_;
  QSize size_;
  QBasicTimer timer_;
  int ticks_ = 0;
};

}  // namespace velmora::gui

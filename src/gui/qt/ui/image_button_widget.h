#pragma once
// A small bitmap button: a child window whose face is one frame of a BitmapStrip, frame 0 normal,
// 1 hot, 2 pressed or checked. It may act as a toggle, forward its mouse input to its parent, and
// announce a click on press or on release.
#include <memory>
#include <optional>

#include <QCursor>
#include <QWidget>

#include "gui/qt/ui/bitmap_strip.h"
#include "screens/image_button.h"

namespace velmora::gui {

class ImageButtonWidget : public QWidget {
  Q_OBJECT

 public:
  explicit ImageButtonWidget(QWidget* parent = nullptr, int controlId = 0);
  ~ImageButtonWidget() override;

  // Sets the face frames. With own = true the button deletes the strip when it is destroyed or
  // the strip is replaced; otherwise the caller keeps it alive.
  void SetStrip(BitmapStrip* strip, bool own);
  BitmapStrip* strip() const { return strip_; }

  int state() const { return button_.frame(); }
  bool checked() const { return button_.checked(); }
  void SetChecked(bool checked);
  void SetToggle(bool toggle) { button_.SetToggle(toggle); }
  void SetForwardMouse(bool forward) { forwardMouse_ = forward; }
  void SetNotifyOnPress(bool onPress) { button_.SetClickOnPress(onPress); }
  // The cursor shown over the button; nothing leaves the cursor alone.
  void SetSkinCursor(std::optional<QCursor> cursor);
  int controlId() const { return controlId_; }
  void SetControlId(int id) { controlId_ = id; }

 signals:
  // The command notification: the button was clicked (on press or on release, as set).
  void clicked(int controlId);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int FrameCount() const;
  void Forward(QMouseEvent* event);

  // Which face shows and when the click comes are the screens' rules.
  screens::ImageButton button_;
  BitmapStrip* strip_ = nullptr;
  std::optional<QCursor> cursor_;
  bool forwardMouse_ = false;
  bool ownStrip_ = false;
  int controlId_ = 0;
};

}  // namespace velmora::gui

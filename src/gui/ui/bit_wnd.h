#pragma once
// A small bitmap button: a child window whose face is one frame of a BitmapStrip, frame 0 normal,
// 1 hot, 2 pressed or checked. It may act as a toggle, forward its mouse input to its parent, and
// announce a click on press or on release.
#include <memory>
#include <optional>

#include <QCursor>
#include <QWidget>

#include "gui/ui/bitmap_strip.h"
#include "screens/image_button.h"

namespace velmora::gui {

class CBitWnd : public QWidget {
  Q_OBJECT

 public:
  explicit CBitWnd(QWidget* parent = nullptr, int controlId = 0);
  ~CBitWnd() override;

  // Sets the face frames. With own = true the button deletes the strip when it is destroyed or
  // the strip is replaced; otherwise the caller keeps it alive.
  void SetStrip(BitmapStrip* strip, bool own);
  BitmapStrip* strip() const { return m_pStrip; }

  int state() const { return button_.frame(); }
  bool checked() const { return button_.checked(); }
  void SetChecked(bool checked);
  void SetToggle(bool toggle) { button_.SetToggle(toggle); }
  void SetForwardMouse(bool forward) { m_bForwardMouse = forward; }
  void SetNotifyOnPress(bool onPress) { button_.SetClickOnPress(onPress); }
  // The cursor shown over the button; nothing leaves the cursor alone.
  void SetSkinCursor(std::optional<QCursor> cursor);
  int controlId() const { return m_nCtrlId; }
  void SetControlId(int id) { m_nCtrlId = id; }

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
  BitmapStrip* m_pStrip = nullptr;
  std::optional<QCursor> m_hCursor;
  bool m_bForwardMouse = false;
  bool m_bOwnStrip = false;
  int m_nCtrlId = 0;
};

}  // namespace velmora::gui

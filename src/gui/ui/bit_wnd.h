#pragma once
// A small bitmap button: a child window whose face is one frame of a BitmapStrip, frame 0 normal,
// 1 hot, 2 pressed or checked. It may act as a toggle, forward its mouse input to its parent, and
// announce a click on press or on release.
#include <memory>
#include <optional>

#include <QCursor>
#include <QWidget>

#include "gui/ui/bitmap_strip.h"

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

  int state() const { return m_nState; }
  bool checked() const { return m_bChecked; }
  void SetChecked(bool checked);
  void SetToggle(bool toggle) { m_bToggle = toggle; }
  void SetForwardMouse(bool forward) { m_bForwardMouse = forward; }
  void SetNotifyOnPress(bool onPress) { m_bNotifyOnPress = onPress; }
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

  int m_nState = 0;
  BitmapStrip* m_pStrip = nullptr;
  std::optional<QCursor> m_hCursor;
  bool m_bChecked = false;
  bool m_bToggle = false;
  bool m_bForwardMouse = false;
  bool m_bTracking = false;
  bool m_bOwnStrip = false;
  bool m_bNotifyOnPress = false;
  int m_nCtrlId = 0;
};

}  // namespace velmora::gui

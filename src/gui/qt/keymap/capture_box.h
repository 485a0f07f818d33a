#pragma once
// A capture box of the key assignment dialog ("单键", "组合键"): a display of the keys captured,
// not a text field. It takes the focus (the focused box chooses single key or combination) but
// no typed, pasted or dropped text, shows no edit menu, and never shows a selection, so that
// what it shows is what "保存" stores.
#include <QLineEdit>

namespace velmora::gui {

class CaptureBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit CaptureBox(QWidget* parent = nullptr);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace velmora::gui

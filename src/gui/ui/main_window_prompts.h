#pragma once
// The questions and messages the main window puts to the user. Message boxes run their own
// modal loop, so the window asks through this seam: the program uses message boxes, tests answer
// at once.
#include <functional>

#include <QString>

class QWidget;

namespace velmora::gui {

struct UserPrompts {
  // OK / Cancel question; true when the user chose OK.
  std::function<bool(const QString& caption, const QString& text)> askOkCancel;
  // A message with an OK button.
  std::function<void(const QString& caption, const QString& text)> tell;
};

// Message boxes owned by parent.
UserPrompts MessageBoxPrompts(QWidget* parent);

}  // namespace velmora::gui

#pragma once
// The questions and messages the main window puts to the user. Message boxes run their own
// modal loop, so the window asks through this seam: the program uses the skinned message boxes,
// tests answer at once.
#include <functional>

#include <QString>

#include "screens/prompts.h"

class QWidget;

namespace velmora::gui {

struct UserPrompts {
  // OK / Cancel question with OK as the default button; true when the user chose OK.
  std::function<bool(const QString& caption, const QString& text)> askOkCancel;
  // OK / Cancel question where OK by accident destroys something (the factory reset): Cancel is
  // the default button. When unset, askOkCancel asks.
  std::function<bool(const QString& caption, const QString& text)> askOkCancelDefaultCancel;
  // A message with an OK button.
  std::function<void(const QString& caption, const QString& text)> tell;
};

// The destructive question through whichever of the two question prompts is set; false when
// neither is.
bool AskDestructive(const UserPrompts& prompts, const QString& caption, const QString& text);

// Skinned message boxes owned by parent.
UserPrompts MessageBoxPrompts(QWidget* parent);

// The same prompts for a screen, which speaks UTF-8.
screens::Prompts ScreenPrompts(UserPrompts prompts);

}  // namespace velmora::gui

/*
 * Binds the window's questions and messages to skinned message boxes, and picks the question used
 * before destructive steps.
 */
#include "gui/ui/main_window_prompts.h"

#include <QPointer>

#include "gui/ui/skin_message_box.h"

namespace velmora::gui {

// Prefers the question that starts on Cancel; with neither question set the answer is false, as if
// the user had cancelled.
bool AskDestructive(const UserPrompts& prompts, const QString& caption, const QString& text) {
  if (prompts.askOkCancelDefaultCancel) return prompts.askOkCancelDefaultCancel(caption, text);
  return prompts.askOkCancel && prompts.askOkCancel(caption, text);
}

UserPrompts MessageBoxPrompts(QWidget* parent) {
  // The prompts may outlive the parent; QPointer turns null when it is destroyed.
  QPointer<QWidget> owner(parent);
  UserPrompts prompts;
  prompts.askOkCancel = [owner](const QString& caption, const QString& text) {
    return AskSkinned(owner, caption, text, PromptDefault::Ok);
  };
  prompts.askOkCancelDefaultCancel = [owner](const QString& caption, const QString& text) {
    return AskSkinned(owner, caption, text, PromptDefault::Cancel);
  };
  prompts.tell = [owner](const QString& caption, const QString& text) { TellSkinned(owner, caption, text); };
  return prompts;
}

}  // namespace velmora::gui

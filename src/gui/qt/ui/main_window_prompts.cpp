/*
 * Connects the window's QString prompts with the skinned message boxes on one side and the
 * screens' std::string prompts on the other. An unset prompt is never called, and it stays unset
 * when converted.
 */
#include "gui/qt/ui/main_window_prompts.h"

#include <memory>

#include <QPointer>

#include "gui/qt/ui/skin_message_box.h"

namespace velmora::gui {

bool AskDestructive(const UserPrompts& prompts, const QString& caption, const QString& text) {
  if (prompts.askOkCancelDefaultCancel) return prompts.askOkCancelDefaultCancel(caption, text);
  // Calling an empty std::function throws, so it is tested first; with no prompt at all the answer
  // is no.
  return prompts.askOkCancel && prompts.askOkCancel(caption, text);
}

UserPrompts MessageBoxPrompts(QWidget* parent) {
  // The QPointer turns null when the widget is destroyed, so prompts that outlive the parent hold
  // no dangling pointer.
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

screens::Prompts ScreenPrompts(UserPrompts prompts) {
  // The lambdas share ownership of this one copy, which keeps it alive after this function
  // returns.
  const auto shared = std::make_shared<UserPrompts>(std::move(prompts));
  const auto q = [](const std::string& text) { return QString::fromStdString(text); };
  screens::Prompts result;
  // Wrapping an empty function would make it look set to the screen and throw when called.
  if (shared->askOkCancel) {
    result.askOkCancel = [shared, q](const std::string& caption, const std::string& text) {
      return shared->askOkCancel(q(caption), q(text));
    };
  }
  if (shared->askOkCancelDefaultCancel) {
    result.askOkCancelDefaultCancel = [shared, q](const std::string& caption, const std::string& text) {
      return shared->askOkCancelDefaultCancel(q(caption), q(text));
    };
  }
  if (shared->tell) {
    result.tell = [shared, q](const std::string& caption, const std::string& text) {
      shared->tell(q(caption), q(text));
    };
  }
  return result;
}

}  // namespace velmora::gui

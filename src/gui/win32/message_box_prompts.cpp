/*
 * Builds a set of prompts whose callbacks look up the owner window, run a skinned message box and
 * differ in its buttons and default button.
 */
#include "gui/win32/message_box_prompts.h"

#include "gui/win32/skinned_message_box.h"

namespace velmora::win32 {

namespace {

bool Show(HWND owner, const std::string& caption, const std::string& text, screens::MessageBoxButtons buttons) {
  // Any result other than Ok counts as a refusal.
  return RunSkinnedMessageBox(owner, caption, text, buttons) == screens::MessageButton::Ok;
}

}  // namespace

screens::Prompts MessageBoxPrompts(std::function<HWND()> owner) {
  screens::Prompts prompts;
  // Each callback keeps its own copy of owner, so the prompts can outlive this call.
  prompts.askOkCancel = [owner](const std::string& caption, const std::string& text) {
    return Show(owner(), caption, text, screens::ButtonsFor(true, screens::PromptDefault::Ok));
  };
  prompts.askOkCancelDefaultCancel = [owner](const std::string& caption, const std::string& text) {
    return Show(owner(), caption, text, screens::ButtonsFor(true, screens::PromptDefault::Cancel));
  };
  prompts.tell = [owner](const std::string& caption, const std::string& text) {
    Show(owner(), caption, text, screens::ButtonsFor(false));
  };
  return prompts;
}

}  // namespace velmora::win32

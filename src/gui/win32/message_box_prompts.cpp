#include "gui/win32/message_box_prompts.h"

#include "gui/win32/wide_text.h"
#include "screens/message_box.h"

namespace velmora::win32 {

namespace {

bool Show(HWND owner, const std::string& caption, const std::string& text, screens::MessageBoxButtons buttons) {
  UINT type = buttons.cancelShown ? MB_OKCANCEL : MB_OK;
  if (buttons.cancelShown && buttons.defaultButton == screens::MessageButton::Cancel) type |= MB_DEFBUTTON2;
  type |= buttons.cancelShown ? MB_ICONQUESTION : MB_ICONINFORMATION;
  // Escape and the close box answer Cancel where there is one (the system's own rule, which the
  // screens' rules agree with: Escape never answers a question with OK).
  return MessageBoxW(owner, Wide(text).c_str(), Wide(caption).c_str(), type | MB_SETFOREGROUND) == IDOK;
}

}  // namespace

screens::Prompts MessageBoxPrompts(std::function<HWND()> owner) {
  screens::Prompts prompts;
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

#pragma once
// The questions and messages a screen puts to the user, in UTF-8. Message boxes run their own
// modal loop, so a screen asks through this seam: the program shows skinned message boxes, tests
// answer at once.
#include <functional>
#include <string>

namespace velmora::screens {

struct Prompts {
  // OK / Cancel question with OK as the default button; true when the user chose OK.
  std::function<bool(const std::string& caption, const std::string& text)> askOkCancel;
  // OK / Cancel question where OK by accident destroys something (the factory reset): Cancel is
  // the default button. When unset, askOkCancel asks.
  std::function<bool(const std::string& caption, const std::string& text)> askOkCancelDefaultCancel;
  // A message with an OK button.
  std::function<void(const std::string& caption, const std::string& text)> tell;

  // Each one is a no-answer (false, nothing shown) when unset.
  bool AskOkCancel(const std::string& caption, const std::string& text) const {
    return askOkCancel && askOkCancel(caption, text);
  }
  bool AskDestructive(const std::string& caption, const std::string& text) const {
    if (askOkCancelDefaultCancel) return askOkCancelDefaultCancel(caption, text);
    return AskOkCancel(caption, text);
  }
  void Tell(const std::string& caption, const std::string& text) const {
    if (tell) tell(caption, text);
  }
};

}  // namespace velmora::screens

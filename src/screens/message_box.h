#pragma once
// The program's message boxes, in the look of the skinned windows: the caption and text the
// caller gives (plain text, never markup: texts may carry file names), the buttons OK and Cancel
// (Text("message_box.ok") and Text("message_box.cancel"): "确定" and "取消" in Chinese), and which
// button Return and Escape answer with. Every front end builds its boxes from these rules; the
// questions themselves are asked through Prompts.
#include "screens/text/texts.h"

namespace velmora::screens {

// A short text still gets a box of this width at least (a long one wraps instead).
inline constexpr int kMessageBoxMinimumWidth = 240;

enum class MessageButton { Ok, Cancel };

// Which button Return answers a question with.
enum class PromptDefault {
  Ok,      // the usual choice
  Cancel,  // for questions where OK by accident destroys something
};

struct MessageBoxButtons {
  bool cancelShown = false;
  MessageButton defaultButton = MessageButton::Ok;  // Return, and the focus when the box opens
  MessageButton escapeButton = MessageButton::Ok;   // Escape and closing the box
};

// A question (OK / Cancel) or a message (OK alone). Escape never answers a question with OK.
constexpr MessageBoxButtons ButtonsFor(bool question, PromptDefault preferred = PromptDefault::Ok) {
  if (!question) return {false, MessageButton::Ok, MessageButton::Ok};
  return {true, preferred == PromptDefault::Cancel ? MessageButton::Cancel : MessageButton::Ok,
          MessageButton::Cancel};
}

}  // namespace velmora::screens

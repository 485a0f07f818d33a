#pragma once
// Message boxes in the look of the skinned windows: the skin's dark ground and light text, the
// button texts "确定" and "取消", and the caption and text the caller gives. Every window and
// dialog of the program shows its questions and messages through these.
#include <memory>

#include <QMessageBox>
#include <QString>

class QWidget;

namespace velmora::gui {

// Which button Return (or Space on the focused button) answers with.
enum class PromptDefault {
  Ok,      // the usual choice
  Cancel,  // for questions where OK by accident destroys something
};

// An OK / Cancel question, modal to parent (none: modal to the program). True for OK; Cancel,
// Escape and closing the box answer false.
bool AskSkinned(QWidget* parent, const QString& caption, const QString& text,
                PromptDefault defaultButton = PromptDefault::Ok);

// A message with one OK button "确定", modal to parent.
void TellSkinned(QWidget* parent, const QString& caption, const QString& text);

// The box that AskSkinned (withCancel) or TellSkinned shows, not yet shown: for callers that
// show it themselves and for tests.
std::unique_ptr<QMessageBox> MakeSkinnedMessageBox(QWidget* parent, const QString& caption, const QString& text,
                                                   bool withCancel, PromptDefault defaultButton);

}  // namespace velmora::gui

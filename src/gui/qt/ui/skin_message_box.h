#pragma once
// The Qt front end of the program's message boxes (screens/message_box.h): a QMessageBox in the
// skin's dark ground and light text, with the screens' buttons and their Return and Escape rules.
// Every window and dialog of the program shows its questions and messages through these.
#include <memory>

#include <QMessageBox>
#include <QString>

#include "screens/message_box.h"

class QWidget;

namespace velmora::gui {

using screens::PromptDefault;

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

#include "gui/qt/ui/skin_message_box.h"

#include <QColor>
#include <QGridLayout>
#include <QIcon>
#include <QPushButton>
#include <QSpacerItem>

#include "gui/qt/ui/ui_text.h"
#include "screens/skin_palette.h"

namespace velmora::gui {
namespace {

QString Hex(screens::Colour colour) { return QColor(colour.red, colour.green, colour.blue).name(); }

// The box's own style sheet: it reaches the box, its text and its buttons and nothing else.
QString SkinnedStyle() {
  using namespace screens::palette;
  return QStringLiteral(
             "QMessageBox { background-color: %1; }"
             "QMessageBox QLabel { color: %2; background: transparent; }"
             "QMessageBox QPushButton { color: %2; background-color: %3; border: 1px solid %4;"
             " border-radius: 3px; padding: 4px 18px; min-width: 56px; }"
             "QMessageBox QPushButton:hover { background-color: %5; }"
             "QMessageBox QPushButton:pressed { background-color: %6; }"
             "QMessageBox QPushButton:default { border: 1px solid %7; }"
             "QMessageBox QPushButton:focus { outline: none; }")
      .arg(Hex(kWindow), Hex(kText), Hex(kButton), Hex(kLine), Hex(kButtonHot), Hex(kAccentDark), Hex(kAccent));
}

}  // namespace

std::unique_ptr<QMessageBox> MakeSkinnedMessageBox(QWidget* parent, const QString& caption, const QString& text,
                                                   bool withCancel, PromptDefault defaultButton) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, caption, text, QMessageBox::NoButton, parent);
  box->setTextFormat(Qt::PlainText);  // texts may carry file names; never read as markup
  box->setStyleSheet(SkinnedStyle());
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
    // A minimum width on the text itself would stop the box from wrapping a long text and cut
    // it off instead: the width comes from a spacer under it.
    grid->addItem(new QSpacerItem(screens::kMessageBoxMinimumWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  // Text-only buttons, as on the skinned windows.
  const screens::MessageBoxButtons rules = screens::ButtonsFor(withCancel, defaultButton);
  QPushButton* ok = box->addButton(QMessageBox::Ok);
  ok->setText(UiText("message_box.ok"));
  ok->setIcon(QIcon());
  QPushButton* cancel = nullptr;
  if (rules.cancelShown) {
    cancel = box->addButton(QMessageBox::Cancel);
    cancel->setText(UiText("message_box.cancel"));
    cancel->setIcon(QIcon());
  }
  const auto button = [&](screens::MessageButton which) { return which == screens::MessageButton::Cancel ? cancel : ok; };
  box->setEscapeButton(button(rules.escapeButton));
  QPushButton* preferred = button(rules.defaultButton);
  box->setDefaultButton(preferred);
  preferred->setFocus();
  return box;
}

bool AskSkinned(QWidget* parent, const QString& caption, const QString& text, PromptDefault defaultButton) {
  const auto box = MakeSkinnedMessageBox(parent, caption, text, true, defaultButton);
  box->exec();
  return box->clickedButton() == box->button(QMessageBox::Ok);
}

void TellSkinned(QWidget* parent, const QString& caption, const QString& text) {
  const auto box = MakeSkinnedMessageBox(parent, caption, text, false, PromptDefault::Ok);
  box->exec();
}

}  // namespace velmora::gui

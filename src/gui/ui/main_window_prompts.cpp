#include "gui/ui/main_window_prompts.h"

#include <QMessageBox>
#include <QPointer>

namespace velmora::gui {

UserPrompts MessageBoxPrompts(QWidget* parent) {
  QPointer<QWidget> owner(parent);
  UserPrompts prompts;
  prompts.askOkCancel = [owner](const QString& caption, const QString& text) {
    return QMessageBox::question(owner, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Cancel) == QMessageBox::Ok;
  };
  prompts.tell = [owner](const QString& caption, const QString& text) {
    QMessageBox::information(owner, caption, text, QMessageBox::Ok);
  };
  return prompts;
}

}  // namespace velmora::gui

#pragma once
// Answers the next message box as a person would: waits until it is shown, lets the test look
// at it, then types one key into it (Return answers with the default button, Escape cancels).
#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace velmora::gui::testing {

struct BoxAnswer {
  bool answered = false;
};

// Starts waiting (for at most five seconds) for a message box; look runs on the shown box before
// key is typed into it. The returned record tells whether a box was answered.
inline std::shared_ptr<BoxAnswer> AnswerNextMessageBox(Qt::Key key, std::function<void(QMessageBox&)> look = {}) {
  auto result = std::make_shared<BoxAnswer>();
  auto poll = std::make_shared<std::function<void()>>();
  const QDeadlineTimer deadline(5000);
  *poll = [=] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
      if (!deadline.hasExpired()) QTimer::singleShot(10, *poll);
      return;
    }
    if (look) look(*box);
    result->answered = true;
    QTest::keyClick(box, key);
  };
  QTimer::singleShot(10, *poll);
  return result;
}

}  // namespace velmora::gui::testing

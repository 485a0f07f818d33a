#include "gui/qt/app/modal_deferred_queue.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace velmora::gui {

ModalDeferredQueue::ModalDeferredQueue(Handler handler, QObject* parent) : QObject(parent), handler_(std::move(handler)) {}

void ModalDeferredQueue::Post(std::uint8_t code) {
  pending_.push_back(code);
  RunOrWait();
}

void ModalDeferredQueue::Clear() {
  pending_.clear();
  Watch(nullptr);
}

void ModalDeferredQueue::RunOrWait() {
  if (QWidget* modal = QApplication::activeModalWidget()) {
    Watch(modal);
    return;
  }
  Watch(nullptr);
  while (!pending_.empty()) {
    const std::uint8_t code = pending_.front();
    pending_.pop_front();
    if (handler_) handler_(code);
    // The handler may itself have opened a modal dialog: the rest wait for that one.
    if (QApplication::activeModalWidget()) {
      RunOrWait();
      return;
    }
  }
}

void ModalDeferredQueue::Watch(QWidget* modal) {
  if (watched_ == modal) return;
  if (watched_) watched_->removeEventFilter(this);
  watched_ = modal;
  if (modal) modal->installEventFilter(this);
}

bool ModalDeferredQueue::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watched_ && (event->type() == QEvent::Hide || event->type() == QEvent::Destroy)) {
    // Qt leaves the dialog's modality after its hide event: look again once that is done.
    QTimer::singleShot(0, this, [this] {
      if (!pending_.empty()) RunOrWait();
    });
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace velmora::gui

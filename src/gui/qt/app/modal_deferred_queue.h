#pragma once
// Key events of the keyboard that start a host-side action wait while a modal dialog is open
// (the key assignment dialog grabs the keyboard, a program started now would open behind it):
// they run in their order once the last modal dialog has closed, each exactly once. Without a
// modal dialog they run at once.
#include <cstdint>
#include <deque>
#include <functional>

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace velmora::gui {

class ModalDeferredQueue final : public QObject {
  Q_OBJECT

 public:
  using Handler = std::function<void(std::uint8_t code)>;
  explicit ModalDeferredQueue(Handler handler, QObject* parent = nullptr);

  void Post(std::uint8_t code);
  std::size_t Waiting() const { return pending_.size(); }
  // Forgets what waits (the program is ending).
  void Clear();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RunOrWait();
  void Watch(QWidget* modal);

  Handler handler_;
  std::deque<std::uint8_t> pending_;
  QPointer<QWidget> watched_;
};

}  // namespace velmora::gui

#include "gui/qt/keymap/key_hook.h"

#include <QEvent>

namespace velmora::gui {

KeyHook::KeyHook(QObject* parent) : QObject(parent) {}

KeyHook::~KeyHook() {
  if (owner_) {
    owner_->removeEventFilter(this);
    disconnect(owner_, nullptr, this, nullptr);
  }
}

bool KeyHook::installhook(QWidget* window, int mode) {
  if (!window) return false;
  if (owner_ && owner_ != window) removehook();
  mode_ = mode == PressesAndReleases ? PressesAndReleases : PressesOnly;
  if (owner_ == window) return true;
  owner_ = window;
  down_.reset();
  window->installEventFilter(this);
  connect(window, &QObject::destroyed, this, &KeyHook::OwnerDestroyed);
  Attach(window);
  return true;
}

void KeyHook::removehook() {
  if (!owner_) return;
  QWidget* const former = owner_;
  former->removeEventFilter(this);
  disconnect(former, &QObject::destroyed, this, &KeyHook::OwnerDestroyed);
  owner_ = nullptr;
  Detach();
  emit hookRemoved(former);
}

void KeyHook::OwnerDestroyed() {
  // The window is past its own destructors: nobody is left to tell.
  owner_ = nullptr;
  Detach();
}

void KeyHook::Report(std::uint8_t virtualKey, bool release, bool autoRepeat) {
  if (!owner_) return;
  // A held key is one press: its repeats are not reported, however the desktop delivers them
  // (marked as repeats, or as plain presses without a release between).
  if (release && autoRepeat) return;  // the key is still held
  if (!release && down_[virtualKey]) autoRepeat = true;
  down_[virtualKey] = !release;
  if (autoRepeat || (mode_ == PressesOnly && release)) return;
  emit hookedKey(owner_, virtualKey, release);
}

bool KeyHook::eventFilter(QObject* watched, QEvent* event) {
  // Hidden by the program (done, close, hide) ends the hook; hidden by the desktop (minimised)
  // does not.
  if (watched == owner_ && event->type() == QEvent::Hide && !event->spontaneous()) removehook();
  return QObject::eventFilter(watched, event);
}

}  // namespace velmora::gui

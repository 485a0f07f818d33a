/*
 * Tracks the one window that owns the hook, while a subclass supplies the keys. Attach starts the
 * supply, Report passes each key through filter_ and signals what remains, and Detach stops it.
 */
#include "gui/qt/keymap/key_hook.h"

#include <QEvent>

namespace velmora::gui {

KeyHook::KeyHook(QObject* parent) : QObject(parent) {}

KeyHook::~KeyHook() {
  if (owner_) {
    // Detach is not called here: the subclass part is already destroyed, so it must stop its own
    // key supply.
    owner_->removeEventFilter(this);
    disconnect(owner_, nullptr, this, nullptr);
  }
}

bool KeyHook::installhook(QWidget* window, int mode) {
  if (!window) return false;
  if (owner_ && owner_ != window) removehook();
  mode_ = mode == PressesAndReleases ? PressesAndReleases : PressesOnly;
  // The same owner only changes the mode; a second Attach or destroyed connection is avoided.
  if (owner_ == window) {
    filter_.SetMode(static_cast<screens::KeyHookMode>(mode_));
    return true;
  }
  owner_ = window;
  filter_.Start(static_cast<screens::KeyHookMode>(mode_));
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
  // Cleared before the signal, so a receiver that calls removehook again returns at once.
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
  if (const std::optional<screens::HookedKey> key = filter_.Take(virtualKey, release, autoRepeat))
    emit hookedKey(owner_, key->virtualKey, key->release);
}

bool KeyHook::eventFilter(QObject* watched, QEvent* event) {
  // Hidden by the program (done, close, hide) ends the hook; hidden by the desktop (minimised)
  // does not.
  if (watched == owner_ && event->type() == QEvent::Hide && !event->spontaneous()) removehook();
  return QObject::eventFilter(watched, event);
}

}  // namespace velmora::gui

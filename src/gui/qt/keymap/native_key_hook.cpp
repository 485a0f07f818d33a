#include "gui/qt/keymap/native_key_hook.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>

#include "core/keymap/scan_codes.h"
#include "gui/qt/keymap/x11_auto_repeat.h"

namespace velmora::gui {

namespace {

// An X server maps a window a little after Qt shows it, and another client (an open menu of
// the desktop) may hold the keyboard for a moment: the grab is tried again for a while.
constexpr int kGrabRetryMs = 25;
constexpr int kGrabAttempts = 120;

bool CanGrab() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

}  // namespace

NativeKeyHook::NativeKeyHook(QObject* parent) : KeyHook(parent) {
  grabRetry_.setInterval(kGrabRetryMs);
  connect(&grabRetry_, &QTimer::timeout, this, &NativeKeyHook::TryGrab);
}

NativeKeyHook::~NativeKeyHook() {
  removehook();
  Detach();
}

void NativeKeyHook::Attach(QWidget* window) {
  // Asked at every attach: it costs one round trip, and the flag belongs to the connection.
  AskForDetectableAutoRepeat();
  window_ = window;
  blocked_ = QApplication::activeModalWidget() && QApplication::activeModalWidget() != window->window();
  qApp->installEventFilter(this);
  RefreshInputMethod();
  grabAttemptsLeft_ = kGrabAttempts;
  TryGrab();
}

void NativeKeyHook::Detach() {
  grabRetry_.stop();
  Ungrab();
  if (qApp) qApp->removeEventFilter(this);
  window_ = nullptr;
  blocked_ = false;
  RefreshInputMethod();
}

void NativeKeyHook::TryGrab() {
  grabRetry_.stop();
  if (!window_ || grabbed_ || blocked_ || !CanGrab()) return;
  if (window_->isVisible() && !window_->isMinimized()) {
    QWindow* const handle = window_->window()->windowHandle();
    if (handle && handle->isExposed() && handle->setKeyboardGrabEnabled(true)) {
      grabbed_ = handle;
      emit keyboardGrabChanged(true);
      return;
    }
  }
  // Not on screen yet: Show starts the attempts again.
  if (window_->isVisible() && grabAttemptsLeft_-- > 0) grabRetry_.start();
}

void NativeKeyHook::Ungrab() {
  if (!grabbed_) return;
  grabbed_->setKeyboardGrabEnabled(false);
  grabbed_ = nullptr;
  emit keyboardGrabChanged(false);
}

void NativeKeyHook::RefreshInputMethod() {
  // The focused text box is asked again whether it takes text input; while the hook is
  // installed the filter answers no, so an input method cannot turn keys into text either.
  if (qApp) QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

bool NativeKeyHook::eventFilter(QObject* watched, QEvent* event) {
  if (!Installed()) return KeyHook::eventFilter(watched, event);
  // A message box opened over the owner gets the keyboard while it is open (it needs Enter and
  // Escape); capture goes on once it has closed.
  if (window_ && watched == window_->window() &&
      (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked)) {
    blocked_ = event->type() == QEvent::WindowBlocked;
    if (blocked_) {
      Ungrab();
    } else {
      grabAttemptsLeft_ = kGrabAttempts;
      TryGrab();
    }
    RefreshInputMethod();
  }
  if (blocked_) return KeyHook::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      // Qt hands one key event to the window, then to the focused widget and its parents; it is
      // taken at the first of them and goes no further.
      const auto* key = static_cast<QKeyEvent*>(event);
      if (const auto vk = VirtualKeyOfX11Keycode(key->nativeScanCode())) {
        Report(*vk, event->type() == QEvent::KeyRelease, key->isAutoRepeat());
      }
      return true;
    }
    case QEvent::ShortcutOverride:
      // Accepted here means "no shortcut": the key then arrives as a key press above.
      event->accept();
      return true;
    case QEvent::InputMethod:
      return true;
    case QEvent::InputMethodQuery: {
      auto* query = static_cast<QInputMethodQueryEvent*>(event);
      if (!(query->queries() & Qt::ImEnabled)) break;
      query->setValue(Qt::ImEnabled, false);
      query->accept();
      return true;
    }
    case QEvent::Show:
    case QEvent::Expose:
      if (!grabbed_ && window_ && (watched == window_ || watched == window_->window()->windowHandle())) {
        grabAttemptsLeft_ = kGrabAttempts;
        TryGrab();
      }
      break;
    case QEvent::Hide:
      // Minimised by the desktop: the keyboard is given back until the window shows again.
      if (watched == window_ && event->spontaneous()) Ungrab();
      break;
    default:
      break;
  }
  return KeyHook::eventFilter(watched, event);
}

}  // namespace velmora::gui

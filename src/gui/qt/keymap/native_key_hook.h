#pragma once
// The keyboard hook of the running program: an application-wide event filter takes every key
// event while a window owns the hook and turns its native scan code (the X11 keycode, also
// delivered on Wayland) into the virtual-key code of the physical key. On X11 it also grabs the
// keyboard for the owner's window, so that the desktop's own shortcuts come to the hook; where
// no grab is possible (Wayland, offscreen) the keys typed into the program's windows are still
// captured.
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "gui/qt/keymap/key_hook.h"

namespace velmora::gui {

class NativeKeyHook final : public KeyHook {
  Q_OBJECT

 public:
  explicit NativeKeyHook(QObject* parent = nullptr);
  ~NativeKeyHook() override;

  // True while the keyboard is grabbed for the owner's window.
  bool KeyboardGrabbed() const { return grabbed_ != nullptr; }

 signals:
  // The grab was taken (true) or given back (false).
  void keyboardGrabChanged(bool grabbed);

 protected:
  void Attach(QWidget* window) override;
  void Detach() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TryGrab();
  void Ungrab();
  void RefreshInputMethod();

  QPointer<QWidget> window_;
  QPointer<QWindow> grabbed_;
  QTimer grabRetry_;
  int grabAttemptsLeft_ = 0;
  bool blocked_ = false;  // a modal window over the owner has the keyboard
};

}  // namespace velmora::gui

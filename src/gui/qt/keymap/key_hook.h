#pragma once
// KeyHook: the program's keyboard hook. A window that wants the keys the user presses (the key
// assignment dialog captures keys, the macro manager records them) installs the hook for itself
// and gets every key as a virtual-key code of a US layout, chosen by the physical key (see
// core/keymap/scan_codes.h), whatever layout the desktop uses.
//
// How to use it (one KeyHook for the whole program; tests use FakeKeyHook):
//
//   connect(&hook, &KeyHook::hookedKey, this, [this](QWidget* owner, int vk, bool release) {
//     if (owner != this) return;      // keys meant for another window
//     ...                             // vk 0..255, release only in mode 1
//   });
//   connect(&hook, &KeyHook::hookRemoved, this, [this](QWidget* owner) {
//     if (owner == this) hookInstalled_ = false;
//   });
//   hookInstalled_ = hook.installhook(this, 0);   // 0: presses; 1: presses and releases
//   ...
//   if (hookInstalled_) { hook.removehook(); hookInstalled_ = false; }
//
// - At most one window owns the hook; installing for another window takes it over.
// - While a window owns it, every key event of the program goes to the hook and no widget sees
//   it: typed keys never reach a text box, shortcuts and Tab do nothing. A held key is one press
//   (and in mode 1 one release): its auto-repeats are never reported.
// - A modal window opened over the owner (a message box) takes keys as usual while it is open;
//   capture goes on when it closes.
// - On X11 the keyboard is grabbed for the owner's window while it is shown, so desktop
//   shortcuts (Alt+Tab, Super, Ctrl+Alt+T) come to the hook instead of acting. Installing before
//   the window is shown is fine: the grab is taken once the window is on screen.
// - The hook ends, grab and all, with removehook() and whenever the owner is hidden, closed or
//   destroyed; hookRemoved tells the owner so. A window minimised by the desktop keeps the hook
//   but lets go of the keyboard until it is shown again.
#include <cstdint>

#include <QObject>
#include <QWidget>

#include "screens/key_capture/held_key_filter.h"

namespace velmora::gui {

class KeyHook : public QObject {
  Q_OBJECT

 public:
  enum Mode : int { PressesOnly = 0, PressesAndReleases = 1 };

  explicit KeyHook(QObject* parent = nullptr);
  ~KeyHook() override;

  // Starts reporting keys to `window`. True when the hook is in place (the grab may follow once
  // the window is shown). False for a null window.
  bool installhook(QWidget* window, int mode);
  // Stops reporting and releases the keyboard. Harmless when no hook is installed.
  void removehook();

  QWidget* Owner() const { return owner_; }
  int Mode() const { return mode_; }
  bool Installed() const { return owner_ != nullptr; }

 signals:
  // WM_HOOKED_KEY: a key for the window that owns the hook. In mode 0 only presses come.
  void hookedKey(QWidget* owner, int virtualKey, bool release);
  // The hook ended for `owner` (removehook, or the window was hidden or closed). A window being
  // destroyed is hidden by its destructor and gets it too: receivers compare the pointer only.
  void hookRemoved(QWidget* owner);

 protected:
  // Hands a key to the owner by the mode's rules. Called by the implementation for each key
  // event while the hook is installed.
  void Report(std::uint8_t virtualKey, bool release, bool autoRepeat);

  // The implementation starts and stops taking keys for `window`.
  virtual void Attach(QWidget* window) = 0;
  virtual void Detach() = 0;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OwnerDestroyed();

  screens::HeldKeyFilter filter_;
  QWidget* owner_ = nullptr;  // cleared before the owner is gone (hidden, closed or destroyed)
  int mode_ = PressesOnly;
};

}  // namespace velmora::gui

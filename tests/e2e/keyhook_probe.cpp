// A small window that owns the keyboard hook, for the tests that type into it through XTEST.
// Usage: keyhook_probe MODE. It installs the hook before it is shown (as the dialogs do) and
// prints, one line each, flushed:
//   "grab 1" / "grab 0"      the keyboard was grabbed / given back
//   "key VK press|release"   a hooked key
// F12 (hooked like any key) prints "text <what the window's text box holds>" and closes the
// window; the program goes on running until it is killed, to show what happens after the close.
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>

#include "gui/qt/keymap/native_key_hook.h"

using velmora::gui::KeyHook;
using velmora::gui::NativeKeyHook;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  const int mode = argc > 1 ? std::atoi(argv[1]) : 0;

  QDialog window;
  window.setWindowTitle("key hook probe");
  auto* box = new QLineEdit(&window);
  (new QVBoxLayout(&window))->addWidget(box);
  window.resize(300, 80);

  NativeKeyHook hook;
  constexpr int kF12 = 123;
  QObject::connect(&hook, &KeyHook::hookedKey, [&](QWidget*, int vk, bool release) {
    std::printf("key %d %s\n", vk, release ? "release" : "press");
    if (vk == kF12 && !release) {
      std::printf("text %s\n", box->text().toUtf8().constData());
      std::fflush(stdout);
      window.close();
    }
    std::fflush(stdout);
  });
  QObject::connect(&hook, &NativeKeyHook::keyboardGrabChanged, [](bool grabbed) {
    std::printf("grab %d\n", grabbed ? 1 : 0);
    std::fflush(stdout);
  });
  hook.installhook(&window, mode);
  window.show();
  box->setFocus();
  return app.exec();
}

#pragma once
// A KeyHook for tests: keys are injected as virtual-key codes instead of coming from the
// keyboard, and what the owner does with the hook is counted.
//
//   FakeKeyHook hook;
//   dialog.SetKeyHook(&hook);          // however the window under test takes its hook
//   hook.Press(0xA2); hook.Press('C'); // reported to the owner by its mode's rules
//   QCOMPARE(hook.installs, 1);
#include "gui/qt/keymap/key_hook.h"

namespace velmora::gui {

class FakeKeyHook final : public KeyHook {
  Q_OBJECT

 public:
  using KeyHook::KeyHook;

  void Press(std::uint8_t vk) { Report(vk, false, false); }
  void Release(std::uint8_t vk) { Report(vk, true, false); }
  // A press repeated by a held key.
  void RepeatPress(std::uint8_t vk) { Report(vk, false, true); }
  void Click(std::uint8_t vk) {
    Press(vk);
    Release(vk);
  }

  int installs = 0;  // times a window started taking keys
  int removals = 0;  // times it stopped

 protected:
  void Attach(QWidget*) override { ++installs; }
  void Detach() override { ++removals; }
};

}  // namespace velmora::gui

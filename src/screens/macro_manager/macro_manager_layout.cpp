/*
 * Builds the step list's menu as nested data, looking its labels up through Text on each call;
 * leaves carry a StepCommand number, submenu parents carry 0.
 */
#include "screens/macro_manager/macro_manager_layout.h"

namespace velmora::screens {

std::vector<MenuEntry> StepMenu() {
  // A leaf keeps the enum's own number, so InsertDelay becomes command 32793 and can be cast back
  // to StepCommand.
  const auto item = [](TextKey text, StepCommand command) {
    return MenuEntry{Text(text), static_cast<int>(command), {}};
  };
  // One mouse button's submenu; all three commands share a type, so only their order keeps press,
  // release and click apart.
  const auto button = [&](TextKey name, StepCommand press, StepCommand release, StepCommand click) {
    return MenuEntry{Text(name),
                     0,
                     {item("macros.menu.press", press), item("macros.menu.release", release),
                      item("macros.menu.click", click)}};
  };
  return {
      item("macros.menu.insert_before", StepCommand::InsertBefore),
      item("macros.menu.insert_after", StepCommand::InsertAfter),
      MenuEntry{
          Text("macros.menu.insert_mouse"),
          0,
          {button("macros.menu.left", StepCommand::LeftPress, StepCommand::LeftRelease, StepCommand::LeftClick),
           button("macros.menu.right", StepCommand::RightPress, StepCommand::RightRelease, StepCommand::RightClick),
           button("macros.menu.middle", StepCommand::MiddlePress, StepCommand::MiddleRelease,
                  StepCommand::MiddleClick)}},
      item("macros.menu.insert_delay", StepCommand::InsertDelay),
      item("macros.menu.delete", StepCommand::DeleteRow),
  };
}

}  // namespace velmora::screens

#include "screens/macro_manager/macro_manager_layout.h"

namespace velmora::screens {

std::vector<MenuEntry> StepMenu() {
  const auto item = [](const char* text, StepCommand command) {
    return MenuEntry{text, static_cast<int>(command), {}};
  };
  const auto button = [&](const char* name, StepCommand press, StepCommand release, StepCommand click) {
    return MenuEntry{name, 0, {item("压下", press), item("释放", release), item("单击", click)}};
  };
  return {
      item("在之前开始录入", StepCommand::InsertBefore),
      item("在之后开始录入", StepCommand::InsertAfter),
      MenuEntry{"插入鼠标按键",
                0,
                {button("左键", StepCommand::LeftPress, StepCommand::LeftRelease, StepCommand::LeftClick),
                 button("右键", StepCommand::RightPress, StepCommand::RightRelease, StepCommand::RightClick),
                 button("中键", StepCommand::MiddlePress, StepCommand::MiddleRelease, StepCommand::MiddleClick)}},
      item("插入延迟", StepCommand::InsertDelay),
      item("删除", StepCommand::DeleteRow),
  };
}

}  // namespace velmora::screens

#include "screens/save_messages.h"

namespace velmora::screens {

std::string FolderInUseText(const std::string& holder, const std::string& notDone, const std::string& again) {
  return holder + "。\n" + notDone + "请等它结束后" + again + "。";
}

std::string NotWrittenText(const std::string& what, const std::string& problem, const std::string& next) {
  return what + "\n" + problem + "\n请确认数据文件夹可以写入、也没有别的程序正在使用它，然后" + next + "。";
}

std::string NothingReadText(const std::string& refused) {
  return "还没有从键盘读取过设置（没有 keymap.bin），" + refused + "。\n请连接键盘，等窗口读出键盘的设置后再试。";
}

}  // namespace velmora::screens

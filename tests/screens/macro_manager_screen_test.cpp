// The macro manager without a toolkit, driven as its dialog drives it: a front end whose loop box
// behaves as the dialog's digits-only box of limited length, that counts the hook's installs and
// removals and holds the steps that run once the current input is over until the test runs them;
// list views whose edit box holds what the test typed; a fake steady clock; prompts that record
// what was told or asked and answer at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/keymap/assignment.h"
#include "core/model/data_files.h"
#include "core/model/key_tables.h"
#include "recording_canvas.h"
#include "scoped_language.h"
#include "screens/macro_manager/macro_manager_screen.h"
#include "screens/main_window/main_window_commands.h"
#include "temp_folder_test.h"

namespace velmora::screens {
namespace {

using namespace std::chrono_literals;

constexpr int kVkA = 0x41;
constexpr int kVkB = 0x42;
constexpr int kVkLShift = 0xA0;
constexpr int kVkEnter = 0x0D;

using Texts = std::vector<std::u16string>;

std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> bytes, std::size_t count) {
  return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count)};
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
bool IsAscii(const std::string& text) {
  return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// What the dialog gives the screen. The loop box takes digits only and, from the user, no more
// than its limit; a text shown by the program is cut to the limit shown with it and tells nobody,
// as the dialog's line edit does.
struct FakeFrontEnd final : MacroManagerFrontEnd {
  MacroManagerScreen* screen = nullptr;  // told what the user types into the loop box
  std::u16string loopText;
  int loopLimit = 0;
  bool loopEnabled = true;
  int installs = 0, removes = 0;
  bool hookWorks = true;
  std::deque<std::function<void()>> later;
  bool nameTimerRunning = false;
  std::optional<bool> ended;  // true for OK
  int repaints = 0;

  std::u16string LoopBoxText() const override { return loopText; }
  void ShowLoopBoxText(const std::u16string& text, int maxLength) override {
    loopLimit = maxLength;
    loopText = text.substr(0, static_cast<std::size_t>(maxLength));
  }
  void SetLoopBoxLimit(int maxLength) override {
    loopLimit = maxLength;
    if (static_cast<int>(loopText.size()) > maxLength) {
      loopText.resize(static_cast<std::size_t>(maxLength));
      screen->LoopTextChanged(loopText);
    }
  }
  void EnableLoopBox(bool enabled) override { loopEnabled = enabled; }
  bool InstallKeyHook() override {
    ++installs;
    return hookWorks;
  }
  void RemoveKeyHook() override { ++removes; }
  void Later(std::function<void()> step) override { later.push_back(std::move(step)); }
  void RunNameTimer(bool running) override { nameTimerRunning = running; }
  void EndDialog(bool ok) override { ended = ok; }
  void Repaint() override { ++repaints; }

  // The user types into the loop box, over all of its text when `overAll`.
  void Type(std::u16string_view keys, bool overAll = false) {
    for (const char16_t c : keys) {
      if (c < u'0' || c > u'9') continue;
      std::u16string next = overAll ? std::u16string() : loopText;
      next += c;
      if (static_cast<int>(next.size()) > loopLimit) continue;
      overAll = false;
      UserChanged(std::move(next));
    }
  }
  void Backspace() {
    if (!loopText.empty()) UserChanged(loopText.substr(0, loopText.size() - 1));
  }
  // What the input over now left to do.
  void RunLater() {
    while (!later.empty()) {
      const std::function<void()> step = std::move(later.front());
      later.pop_front();
      step();
    }
  }

 private:
  void UserChanged(std::u16string text) {
    loopText = std::move(text);
    screen->LoopTextEdited(loopText);
    screen->LoopTextChanged(loopText);
  }
};

// A list's view: only its edit box matters here, holding what the test typed into it.
struct EditBoxView final : SkinnedListView {
  std::optional<int> boxRow;
  std::u16string boxText;
  bool digitsOnly = false;

  void RowInserted(int) override {}
  void RowRemoved(int) override {}
  void RowsCleared() override {}
  void SelectionChanged() override {}
  void OpenEditBox(int row, const std::u16string& text, bool digits) override {
    boxRow = row;
    boxText = text;
    digitsOnly = digits;
  }
  std::u16string EditBoxText() const override { return boxText; }
  void CloseEditBox() override { boxRow.reset(); }
};

class MacroManagerScreenTest : public test_files::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    program.programFolder = folder;
    frontEnd.screen = &screen;
    screen.MacroList().SetView(&macroView);
    screen.StepList().SetView(&stepView);
    screen.SetClock([this] { return now; });
    Prompts prompts;
    prompts.askOkCancel = [this](const std::string&, const std::string& text) {
      told.push_back(text);
      return answerOk;
    };
    prompts.askOkCancelDefaultCancel = [this](const std::string&, const std::string& text) {
      told.push_back(text);
      askedWithCancelDefault.push_back(text);
      return answerOk;
    };
    prompts.tell = [this](const std::string& caption, const std::string& text) {
      EXPECT_EQ(caption, expectedCaption);
      told.push_back(text);
      hookWhenTold.push_back(screen.HookInstalled());
    };
    screen.SetPrompts(prompts);
  }

  // A macro in the program's library, before the dialog opens.
  void AddMacro(const std::u16string& name, std::initializer_list<std::uint8_t> device,
                std::initializer_list<std::uint8_t> host, std::uint16_t loop = 1) {
    MacroRecordRef record = program.macros.Record(program.macros.MacroCount());
    record.SetName(name);
    record.SetLoopCount(loop);
    StepBuffers steps;
    std::ranges::copy(device, steps.device.begin());
    std::ranges::copy(host, steps.host.begin());
    record.StoreSteps(steps);
  }

  SkinnedListRows& Macros() { return screen.MacroList(); }
  SkinnedListRows& Steps() { return screen.StepList(); }
  ConstMacroRecordRef Record(std::size_t i) const { return screen.Working().Record(i); }

  void Click(MacroButton button) {
    const MacroButtonArea& b = AreaOf(button);
    screen.LeftClickReleased({(b.left + b.right) / 2, (b.top + b.bottom) / 2});
  }
  void Key(int vk, bool release) { screen.HookedKey(vk, release); }
  void Tap(int vk) {
    Key(vk, false);
    Key(vk, true);
  }
  // The user clicks a row, double-clicks it and types over the whole box, then Enter (keep) or
  // Escape.
  void EditRow(SkinnedListRows& list, EditBoxView& view, int row, const std::u16string& text, bool keep = true) {
    list.UserSelected(row);
    ASSERT_TRUE(list.BeginEditSelected());
    ASSERT_EQ(view.boxRow, row);
    view.boxText = text;
    list.EndEdit(keep);
    EXPECT_FALSE(view.boxRow);
  }

  ProgramState program;
  FakeFrontEnd frontEnd;
  MacroManagerScreen screen{program, frontEnd};
  EditBoxView macroView, stepView;
  std::chrono::steady_clock::time_point now{};
  bool answerOk = true;
  std::string expectedCaption = "宏管理";          // of every message told
  std::vector<std::string> told;                    // every message and question, in order
  std::vector<std::string> askedWithCancelDefault;  // the questions with Cancel as their default
  std::vector<bool> hookWhenTold;                   // whether the hook was in place at each message
};

// ---- recording -------------------------------------------------------------------------------

TEST_F(MacroManagerScreenTest, RecordingWithoutDelaysStoresPlainSteps) {
  screen.Open();
  Click(MacroButton::New);
  Click(MacroButton::Record);
  EXPECT_TRUE(screen.Recording());
  EXPECT_TRUE(screen.HookInstalled());
  EXPECT_EQ(frontEnd.installs, 1);
  Key(kVkA, false);
  now += 5s;  // the pause is not recorded without the option
  Key(kVkA, true);
  Click(MacroButton::Record);
  EXPECT_FALSE(screen.Recording());
  EXPECT_FALSE(screen.HookInstalled());
  EXPECT_EQ(frontEnd.removes, 1);

  EXPECT_EQ(Bytes(Record(0).DeviceSteps(), 6), (std::vector<std::uint8_t>{0x01, 0x04, 0x81, 0x04, 0, 0}));
  EXPECT_EQ(Bytes(Record(0).HostSteps(), 6), (std::vector<std::uint8_t>{0x01, 0x41, 0x81, 0x41, 0, 0}));
  EXPECT_EQ(Record(0).Flags(), std::uint8_t{0});
  EXPECT_EQ(Steps().Texts(), (Texts{u"A  dn", u"A  up"}));
  // Keys after the recording stopped go nowhere.
  Tap(kVkB);
  EXPECT_EQ(Steps().Count(), 2);
}

TEST_F(MacroManagerScreenTest, RecordingWithDelaysHeldKeysAndAFreshStart) {
  AddMacro(u"宏指令_001", {0x01, 0x05, 0x81, 0x05}, {0x01, 0x42, 0x81, 0x42});
  screen.Open();
  EXPECT_EQ(Steps().Texts(), (Texts{u"B  dn", u"B  up"}));
  Click(MacroButton::RecordDelays);
  EXPECT_TRUE(screen.RecordDelays());
  // A recording replaces what the macro held.
  Click(MacroButton::Record);
  EXPECT_EQ(Steps().Count(), 0);
  EXPECT_EQ(Record(0).DeviceSteps()[0], std::uint8_t{0});

  Key(kVkA, false);
  for (int repeat = 0; repeat < 5; ++repeat) {  // the hook's repeat presses of a held key
    now += 30ms;
    Key(kVkA, false);
  }
  now += 2s;
  Key(kVkA, true);
  Click(MacroButton::Record);

  // The held key is one press; the release's delay counts from that press (2 150 ms).
  EXPECT_EQ(Bytes(Record(0).DeviceSteps(), 8), (std::vector<std::uint8_t>{0x01, 0x04, 0xFF, 0x04, 0x08, 0x66, 0, 0}));
  EXPECT_EQ(Steps().Texts(), (Texts{u"A  dn", u"2150 ms", u"A  up"}));
  EXPECT_EQ(Record(0).Flags(), std::uint8_t{1});

  // A press after a 2 s pause: the delay row comes before the key row.
  Click(MacroButton::Record);
  Key(kVkB, false);
  now += 2s;
  Key(kVkA, false);
  Click(MacroButton::Record);
  EXPECT_EQ(Bytes(Record(0).DeviceSteps(), 6), (std::vector<std::uint8_t>{0x01, 0x05, 0x7F, 0x04, 0x07, 0xD0}));
  EXPECT_EQ(Steps().Texts(), (Texts{u"B  dn", u"2000 ms", u"A  dn"}));
}

TEST_F(MacroManagerScreenTest, AFullMacroStopsTheRecordingAndSaysSoOnce) {
  screen.Open();
  Click(MacroButton::New);
  Click(MacroButton::Record);
  for (int i = 0; i < 48; ++i) Tap(kVkA + (i % 2));  // 96 steps: more than fit
  EXPECT_FALSE(screen.Recording());
  EXPECT_FALSE(screen.HookInstalled());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(Contains(told[0], "已满")) << told[0];
  EXPECT_EQ(hookWhenTold, std::vector<bool>{false});  // the keyboard is let go before the message
  // The 95th step would have been a press whose release no longer fits: the macro ends on the
  // 94th, a release.
  EXPECT_EQ(StreamEnd(Record(0).Steps()), std::size_t{188});
  EXPECT_EQ(Steps().Count(), 94);
  EXPECT_EQ(Steps().Text(93), u"A  up");
  EXPECT_EQ(Steps().Selected(), 93);

  // A key held while the macro fills up is let go at its end.
  Click(MacroButton::Record);
  Key(kVkLShift, false);
  for (int i = 0; i < 47 && screen.Recording(); ++i) Tap(kVkA);
  EXPECT_FALSE(screen.Recording());
  EXPECT_EQ(told.size(), 2u);
  EXPECT_EQ(Steps().Text(Steps().Count() - 1), u"LShift  up");
  const StepBuffers steps = Record(0).Steps();
  EXPECT_EQ(steps.device[StreamEnd(steps) - 2], std::uint8_t{0x81});
  EXPECT_EQ(steps.host[StreamEnd(steps) - 1], std::uint8_t{0xA0});
}

TEST_F(MacroManagerScreenTest, RecordingNeedsASelectedMacro) {
  screen.Open();
  Click(MacroButton::Record);
  EXPECT_FALSE(screen.Recording());
  EXPECT_EQ(frontEnd.installs, 0);
  EXPECT_EQ(told, std::vector<std::string>{"请选择一个宏指令文件录制\n"});
}

// ---- the hook's end ---------------------------------------------------------------------------

// The hook ends with the dialog, however it ends, and goes when another window takes it; one
// that went from outside is not removed again.
TEST_F(MacroManagerScreenTest, TheHookEndsWithTheDialogOrFromOutside) {
  const struct {
    const char* what;
    bool insertion;  // a one-key insertion owns the hook, else a recording
    bool fromOutside;
    int removes;
  } cases[] = {
      {"recording, dialog closed", false, false, 1},
      {"recording, hook taken", false, true, 0},
      {"insertion, dialog closed", true, false, 1},
      {"insertion, hook taken", true, true, 0},
  };
  AddMacro(u"宏指令_001", {0x01, 0x04, 0x81, 0x04}, {0x01, 0x41, 0x81, 0x41});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    screen.Open();
    frontEnd.installs = frontEnd.removes = 0;
    EXPECT_TRUE(frontEnd.nameTimerRunning);
    if (c.insertion) {
      Steps().UserSelected(0);
      screen.RunStepCommand(StepCommand::InsertAfter);
      EXPECT_TRUE(screen.InsertMode());
    } else {
      Click(MacroButton::Record);
      EXPECT_TRUE(screen.Recording());
    }
    ASSERT_TRUE(screen.HookInstalled());
    if (c.fromOutside) {
      const int repaints = frontEnd.repaints;
      screen.HookRemoved();
      EXPECT_FALSE(screen.HookInstalled());
      EXPECT_FALSE(screen.Recording());
      EXPECT_FALSE(screen.InsertMode());
      EXPECT_GT(frontEnd.repaints, repaints);  // the record label goes back
    }
    screen.Closed();
    EXPECT_FALSE(screen.HookInstalled());
    EXPECT_FALSE(screen.Recording());
    EXPECT_FALSE(screen.InsertMode());
    EXPECT_EQ(frontEnd.installs, 1);
    EXPECT_EQ(frontEnd.removes, c.removes);
    EXPECT_FALSE(frontEnd.nameTimerRunning);
    // Keys still on their way change nothing.
    const StepBuffers atEnd = screen.Steps();
    const int rows = Steps().Count();
    Tap(kVkB);
    EXPECT_EQ(screen.Steps(), atEnd);
    EXPECT_EQ(Steps().Count(), rows);
  }
}

TEST_F(MacroManagerScreenTest, WithoutTheHookNothingIsRecordedOrInsertedClearedOrRemovedAndTheUserIsTold) {
  AddMacro(u"kept", {0x01, 0x04, 0x81, 0x04}, {0x01, 0x41, 0x81, 0x41});
  frontEnd.hookWorks = false;
  screen.Open();
  Click(MacroButton::Record);
  EXPECT_FALSE(screen.Recording());
  EXPECT_FALSE(screen.HookInstalled());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("无法截获键盘按键"), std::string::npos);
  Tap(kVkA);
  // The macro keeps its steps: a recording that cannot start clears nothing.
  EXPECT_EQ(Steps().Count(), 2);
  EXPECT_EQ(screen.Working().Record(0).Steps().host[1], 0x41);

  Steps().UserSelected(0);
  screen.RunStepCommand(StepCommand::InsertBefore);
  EXPECT_FALSE(screen.InsertMode());
  EXPECT_EQ(told.size(), 2u);

  screen.HookRemoved();
  screen.Closed();
  EXPECT_EQ(frontEnd.installs, 2);
  EXPECT_EQ(frontEnd.removes, 0);  // a hook that never came is never removed
}

// ---- the step list's context menu -------------------------------------------------------------

TEST_F(MacroManagerScreenTest, TheContextMenuListsItsCommandsTopToBottom) {
  const std::vector<MenuEntry> menu = StepMenu();
  std::vector<std::string> items;
  for (const MenuEntry& entry : menu) items.push_back(entry.text);
  EXPECT_EQ(items, (std::vector<std::string>{"在之前开始录入", "在之后开始录入", "插入鼠标按键", "插入延迟", "删除"}));
  EXPECT_EQ(menu[0].command, static_cast<int>(StepCommand::InsertBefore));
  EXPECT_EQ(menu[1].command, static_cast<int>(StepCommand::InsertAfter));
  EXPECT_EQ(menu[3].command, static_cast<int>(StepCommand::InsertDelay));
  EXPECT_EQ(menu[4].command, static_cast<int>(StepCommand::DeleteRow));
  const std::vector<MenuEntry>& mouse = menu[2].submenu;
  ASSERT_EQ(mouse.size(), 3u);
  const struct {
    const char* name;
    StepCommand press, release, click;
  } buttons[] = {
      {"左键", StepCommand::LeftPress, StepCommand::LeftRelease, StepCommand::LeftClick},
      {"右键", StepCommand::RightPress, StepCommand::RightRelease, StepCommand::RightClick},
      {"中键", StepCommand::MiddlePress, StepCommand::MiddleRelease, StepCommand::MiddleClick},
  };
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(mouse[i].text, buttons[i].name);
    ASSERT_EQ(mouse[i].submenu.size(), 3u);
    EXPECT_EQ(mouse[i].submenu[0].text, "压下");
    EXPECT_EQ(mouse[i].submenu[1].text, "释放");
    EXPECT_EQ(mouse[i].submenu[2].text, "单击");
    EXPECT_EQ(mouse[i].submenu[0].command, static_cast<int>(buttons[i].press));
    EXPECT_EQ(mouse[i].submenu[1].command, static_cast<int>(buttons[i].release));
    EXPECT_EQ(mouse[i].submenu[2].command, static_cast<int>(buttons[i].click));
  }
}

TEST_F(MacroManagerScreenTest, MouseCommandsInsertTheirButtonAfterTheSelectedKeyRow) {
  AddMacro(u"宏指令_001", {0x01, 0x04, 0x81, 0x04}, {0x01, 0x41, 0x81, 0x41});
  const struct {
    StepCommand command;
    std::vector<std::uint8_t> device;
  } cases[] = {
      {StepCommand::LeftPress, {0x01, 0x04, 0x01, 0xF0, 0x81, 0x04, 0, 0}},
      {StepCommand::LeftRelease, {0x01, 0x04, 0x81, 0xF0, 0x81, 0x04, 0, 0}},
      {StepCommand::LeftClick, {0x01, 0x04, 0x01, 0xF0, 0x81, 0xF0, 0x81, 0x04}},
      {StepCommand::RightPress, {0x01, 0x04, 0x01, 0xF1, 0x81, 0x04, 0, 0}},
      {StepCommand::RightRelease, {0x01, 0x04, 0x81, 0xF1, 0x81, 0x04, 0, 0}},
      {StepCommand::RightClick, {0x01, 0x04, 0x01, 0xF1, 0x81, 0xF1, 0x81, 0x04}},
      {StepCommand::MiddlePress, {0x01, 0x04, 0x01, 0xF2, 0x81, 0x04, 0, 0}},
      {StepCommand::MiddleRelease, {0x01, 0x04, 0x81, 0xF2, 0x81, 0x04, 0, 0}},
      {StepCommand::MiddleClick, {0x01, 0x04, 0x01, 0xF2, 0x81, 0xF2, 0x81, 0x04}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.command));
    screen.Open();  // the macro as the program has it
    Steps().UserSelected(0);
    screen.RunStepCommand(c.command);
    EXPECT_EQ(Bytes(Record(0).DeviceSteps(), 8), c.device);
    std::vector<std::uint8_t> host = c.device;  // a mouse button's host key is its code
    std::ranges::replace(host, std::uint8_t{0x04}, std::uint8_t{0x41});
    EXPECT_EQ(Bytes(Record(0).HostSteps(), 8), host);
    EXPECT_EQ(Steps().Count(), 2 + static_cast<int>(std::ranges::count(c.device, 0xF0) +
                                                     std::ranges::count(c.device, 0xF1) +
                                                     std::ranges::count(c.device, 0xF2)));
  }
  // The left click's rows, as the context menu's test through the dialog shows them.
  screen.Open();
  Steps().UserSelected(0);
  screen.RunStepCommand(StepCommand::LeftClick);
  EXPECT_EQ(Steps().Texts(), (Texts{u"A  dn", u"MsLB dn", u"MsLB up", u"A  up"}));
  EXPECT_EQ(Bytes(Record(0).HostSteps(), 8), (std::vector<std::uint8_t>{0x01, 0x41, 0x01, 0xF0, 0x81, 0xF0, 0x81, 0x41}));
}

TEST_F(MacroManagerScreenTest, CommandsNeedASelectedStepRow) {
  AddMacro(u"宏指令_001", {0x01, 0x04, 0x81, 0x04}, {0x01, 0x41, 0x81, 0x41});
  screen.Open();
  const StepBuffers before = Record(0).Steps();
  for (const StepCommand command : {StepCommand::InsertBefore, StepCommand::InsertAfter, StepCommand::LeftClick,
                                    StepCommand::InsertDelay, StepCommand::DeleteRow}) {
    screen.RunStepCommand(command);
  }
  EXPECT_EQ(Record(0).Steps(), before);
  EXPECT_FALSE(screen.InsertMode());
  EXPECT_EQ(frontEnd.installs, 0);
  EXPECT_TRUE(told.empty());
}

TEST_F(MacroManagerScreenTest, AnInsertionTakesOneKeyThroughTheHook) {
  AddMacro(u"宏指令_001", {0x01, 0x04, 0x81, 0x04}, {0x01, 0x41, 0x81, 0x41});
  const struct {
    StepCommand command;
    Texts rows;
    std::vector<std::uint8_t> device;
  } cases[] = {
      {StepCommand::InsertBefore,
       {u"B  dn", u"B  dn", u"B  up", u"A  dn", u"A  up"},
       {0x01, 0x05, 0x01, 0x05, 0x81, 0x05, 0x01, 0x04, 0x81, 0x04}},
      {StepCommand::InsertAfter,
       {u"A  dn", u"B  dn", u"B  dn", u"B  up", u"A  up"},
       {0x01, 0x04, 0x01, 0x05, 0x01, 0x05, 0x81, 0x05, 0x81, 0x04}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.command));
    frontEnd.installs = frontEnd.removes = 0;
    screen.Open();
    Steps().UserSelected(0);
    screen.RunStepCommand(c.command);
    EXPECT_TRUE(screen.InsertMode());
    EXPECT_TRUE(screen.HookInstalled());
    Key(kVkB, false);
    Key(kVkB, false);  // a held key: every repeat is inserted
    EXPECT_TRUE(screen.InsertMode());
    Key(kVkB, true);  // the release ends the insertion and the hook
    EXPECT_FALSE(screen.InsertMode());
    EXPECT_FALSE(screen.HookInstalled());
    EXPECT_EQ(frontEnd.installs, 1);
    EXPECT_EQ(frontEnd.removes, 1);
    EXPECT_EQ(Steps().Texts(), c.rows);
    EXPECT_EQ(Bytes(Record(0).DeviceSteps(), 10), c.device);
    // Keys after the insertion go nowhere.
    Tap(kVkA);
    EXPECT_EQ(Steps().Texts(), c.rows);
  }
}

TEST_F(MacroManagerScreenTest, AnInsertionIgnoresTheReleaseOfTheKeyThatChoseIt) {
  AddMacro(u"宏指令_001", {0x01, 0x04, 0x81, 0x04}, {0x01, 0x41, 0x81, 0x41});
  screen.Open();
  Steps().UserSelected(0);
  screen.RunStepCommand(StepCommand::InsertBefore);  // chosen with Enter: its release comes next
  Key(kVkEnter, true);
  EXPECT_TRUE(screen.InsertMode());
  EXPECT_EQ(Steps().Texts(), (Texts{u"A  dn", u"A  up"}));
  Tap(kVkB);
  EXPECT_FALSE(screen.InsertMode());
  EXPECT_EQ(Steps().Texts(), (Texts{u"B  dn", u"B  up", u"A  dn", u"A  up"}));
}

TEST_F(MacroManagerScreenTest, AnInsertionEndsARecordingAndKeepsTheHook) {
  AddMacro(u"宏指令_001", {0x01, 0x04, 0x81, 0x04}, {0x01, 0x41, 0x81, 0x41});
  screen.Open();
  Click(MacroButton::Record);
  Tap(kVkA);
  Steps().UserSelected(0);
  screen.RunStepCommand(StepCommand::InsertBefore);
  EXPECT_FALSE(screen.Recording());
  EXPECT_TRUE(screen.InsertMode());
  EXPECT_TRUE(screen.HookInstalled());
  EXPECT_EQ(frontEnd.installs, 1);  // one owner of the hook all along
  EXPECT_EQ(frontEnd.removes, 0);
  Tap(kVkB);
  EXPECT_EQ(Steps().Texts(), (Texts{u"B  dn", u"B  up", u"A  dn", u"A  up"}));
  EXPECT_FALSE(screen.HookInstalled());
}

TEST_F(MacroManagerScreenTest, DeletingAnEscapedDelayRowAndInsertingADelay) {
  AddMacro(u"宏指令_001", {0x01, 0x05, 0x7F, 0x04, 0x07, 0xD0}, {0x01, 0x42, 0x7F, 0x41, 0x07, 0xD0});
  screen.Open();
  EXPECT_EQ(Steps().Texts(), (Texts{u"B  dn", u"2000 ms", u"A  dn"}));
  Steps().UserSelected(1);
  screen.RunStepCommand(StepCommand::DeleteRow);
  EXPECT_EQ(Bytes(Record(0).DeviceSteps(), 6), (std::vector<std::uint8_t>{0x01, 0x05, 0x01, 0x04, 0, 0}));
  EXPECT_EQ(Steps().Texts(), (Texts{u"B  dn", u"A  dn"}));

  // "插入延迟" after the first key row gives the next step 50 ms; on a delay row it asks the
  // user to edit that delay instead; on the last row nothing happens.
  Steps().UserSelected(0);
  screen.RunStepCommand(StepCommand::InsertDelay);
  EXPECT_EQ(Bytes(Record(0).DeviceSteps(), 4), (std::vector<std::uint8_t>{0x01, 0x05, 0x32, 0x04}));
  EXPECT_EQ(Steps().Texts(), (Texts{u"B  dn", u"50 ms", u"A  dn"}));
  Steps().UserSelected(1);
  screen.RunStepCommand(StepCommand::InsertDelay);
  EXPECT_EQ(told, std::vector<std::string>{"请编辑当前延时\n"});
  Steps().UserSelected(2);
  screen.RunStepCommand(StepCommand::InsertDelay);
  EXPECT_EQ(Bytes(Record(0).DeviceSteps(), 4), (std::vector<std::uint8_t>{0x01, 0x05, 0x32, 0x04}));
  EXPECT_EQ(told.size(), 1u);
}

// ---- the macro list ---------------------------------------------------------------------------

TEST_F(MacroManagerScreenTest, NewDeleteAndTheThirtyThirdMacro) {
  screen.Open();
  for (int i = 0; i < 32; ++i) Click(MacroButton::New);
  EXPECT_EQ(Macros().Count(), 32);
  Click(MacroButton::New);
  EXPECT_EQ(Macros().Count(), 32);
  EXPECT_EQ(screen.Working().MacroCount(), std::size_t{32});
  EXPECT_EQ(Record(0).LoopCount(), std::uint16_t{1});
  EXPECT_EQ(Macros().Text(31), u"宏指令_032");
  EXPECT_EQ(Macros().Selected(), 31);

  // Delete asks first; Cancel keeps the macro.
  answerOk = false;
  Click(MacroButton::Delete);
  EXPECT_EQ(Macros().Count(), 32);
  answerOk = true;
  Macros().UserSelected(0);
  Click(MacroButton::Delete);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), "确认删除吗？");
  EXPECT_EQ(askedWithCancelDefault.size(), 2u);  // a destructive question: Cancel is its default
  EXPECT_EQ(Macros().Count(), 31);
  EXPECT_EQ(screen.Working().MacroCount(), std::size_t{31});
  EXPECT_EQ(Record(0).Name(), u"宏指令_002");
  EXPECT_EQ(Macros().Selected(), 0);
}

TEST_F(MacroManagerScreenTest, DeleteWithoutASelectionSaysSo) {
  AddMacro(u"a", {}, {});
  screen.Open();
  Macros().Select(-1);
  Click(MacroButton::Delete);
  EXPECT_EQ(told, (std::vector<std::string>{"确认删除吗？", "请选择一个宏指令文件删除\n"}));
  EXPECT_EQ(screen.Working().MacroCount(), std::size_t{1});
}

// ---- in English ------------------------------------------------------------------------------

// A new macro is named in the window's language; the names already stored stay as they are, and
// the list sorts both kinds together.
TEST_F(MacroManagerScreenTest, InEnglishNewMacrosAreNamedInEnglishBesideStoredChineseNames) {
  ScopedLanguage english("en");
  ASSERT_TRUE(english.used());
  AddMacro(u"宏指令_001", {0x01, 0x04, 0x81, 0x04}, {0x01, 0x41, 0x81, 0x41});
  AddMacro(u"Macro_001", {}, {});
  screen.Open();
  Click(MacroButton::New);
  EXPECT_EQ(Macros().Texts(), (Texts{u"Macro_001", u"Macro_002", u"宏指令_001"}));
  EXPECT_EQ(Macros().Selected(), 1);
  Click(MacroButton::Ok);
  const auto edit = screen.Edit();
  const MacroLibrary& library = edit->library;
  EXPECT_EQ(library.Record(2).Name(), u"宏指令_001");
  EXPECT_EQ(library.Record(2).HostSteps()[1], std::uint8_t{0x41});
}

// Every message in English, in the dialog's English caption, with its numbers filled in; the step
// list's menu in English.
TEST_F(MacroManagerScreenTest, InEnglishTheMessagesAndTheMenuAreEnglish) {
  ScopedLanguage english("en");
  ASSERT_TRUE(english.used());
  expectedCaption = "Macros";

  const std::vector<MenuEntry> menu = StepMenu();
  std::vector<std::string> top;
  for (const MenuEntry& entry : menu) top.push_back(entry.text);
  EXPECT_EQ(top, (std::vector<std::string>{"Insert Key Before", "Insert Key After", "Insert Mouse Button",
                                           "Insert Delay", "Delete"}));
  for (const MenuEntry& mouseButton : menu[2].submenu) {
    EXPECT_TRUE(IsAscii(mouseButton.text)) << mouseButton.text;
    for (const MenuEntry& action : mouseButton.submenu) EXPECT_TRUE(IsAscii(action.text)) << action.text;
  }

  screen.Open();
  Click(MacroButton::Record);  // no macro to record into
  AddMacro(u"宏指令_001", {0x01, 0x05, 0x7F, 0x04, 0x07, 0xD0}, {0x01, 0x42, 0x7F, 0x41, 0x07, 0xD0});
  screen.Open();
  EditRow(Macros(), macroView, 0, std::u16string(255, u'n'));
  EditRow(Macros(), macroView, 0, u"two\tparts");
  Steps().UserSelected(1);
  screen.RunStepCommand(StepCommand::InsertDelay);  // on a delay row
  frontEnd.hookWorks = false;
  Click(MacroButton::Record);
  frontEnd.hookWorks = true;
  Click(MacroButton::New);
  Click(MacroButton::Record);
  for (int i = 0; i < 48 && screen.Recording(); ++i) Tap(kVkA);  // until full
  Macros().Select(-1);
  Click(MacroButton::Delete);

  ASSERT_EQ(told.size(), 8u);
  for (const std::string& text : told) {
    EXPECT_TRUE(IsAscii(text)) << text;
    EXPECT_FALSE(Contains(text, "{")) << text;
  }
  EXPECT_TRUE(Contains(told[1], "254 characters")) << told[1];
  EXPECT_TRUE(Contains(told[5], "190 bytes")) << told[5];
  EXPECT_EQ(askedWithCancelDefault, std::vector<std::string>{told[6]});
  EXPECT_EQ(std::set<std::string>(told.begin(), told.end()).size(), told.size());
}

// Records not in the list's order: each name stays over its own steps, also after the name
// timer ran, and OK hands them over sorted with the keys following when the main window writes
// them.
TEST_F(MacroManagerScreenTest, ALibraryFromElsewhereKeepsEachNameWithItsSteps) {
  constexpr std::size_t kMacroKey = 63;
  ASSERT_EQ(LoadKeymap(folder, program.config, KeymapLoadMode::Normal), LoadResult::Created);
  RefreshKeyIdentities(program.config.table);
  program.config.TakeSyncedCopies();
  program.configurationRead = true;
  AddMacro(u"charlie", {0x01, 0x06, 0x81, 0x06}, {0x01, 0x43, 0x81, 0x43});
  AddMacro(u"alpha", {0x01, 0x04, 0x81, 0x04}, {0x01, 0x41, 0x81, 0x41});
  AddMacro(u"bravo", {0x01, 0x05, 0x81, 0x05}, {0x01, 0x42, 0x81, 0x42});
  AssignmentRequest request;
  request.choice = AssignmentChoice::Macro;
  request.macroIndex = 0;  // charlie
  ASSERT_EQ(
      ApplyAssignment(program.config, program.macros, program.keyNames, kMacroKey, request, program.programFolder).status,
      AssignmentStatus::Applied);

  screen.Open();
  EXPECT_EQ(Macros().Texts(), (Texts{u"alpha", u"bravo", u"charlie"}));
  EXPECT_TRUE(frontEnd.nameTimerRunning);
  for (int tick = 0; tick < 3; ++tick) screen.SyncNamesFromList();
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Record(i).Name(), Macros().Text(static_cast<int>(i)));
    EXPECT_EQ(Record(i).HostSteps()[1], std::uint8_t(0x41 + i)) << i;
  }
  Macros().UserSelected(2);
  EXPECT_EQ(Steps().Texts(), (Texts{u"C  dn", u"C  up"}));
  Click(MacroButton::Ok);
  EXPECT_EQ(frontEnd.ended, std::optional<bool>(true));
  EXPECT_EQ(program.macros.MacroNames(), (std::vector<std::u16string>{u"charlie", u"alpha", u"bravo"}));  // until written

  struct : MainWindowFrontEnd {
    void MoveSlidersToImage() override {}
    void RepaintAll() override {}
    void CloseWindow() override {}
    void HideWindow() override {}
    void ShowBusy(bool) override {}
    void VersionCheckDue() override {}
  } window;
  MainWindowState windowState;
  MainWindowCommands commands(program, windowState, window);
  std::vector<std::string> windowTold;
  Prompts windowPrompts;
  windowPrompts.tell = [&](const std::string& caption, const std::string& text) { windowTold.push_back(caption + ": " + text); };
  commands.SetPrompts(windowPrompts);
  commands.CommitMacroEdit(*screen.Edit());
  EXPECT_TRUE(windowTold.empty()) << windowTold[0];
  EXPECT_EQ(program.macros.MacroNames(), (std::vector<std::u16string>{u"alpha", u"bravo", u"charlie"}));
  EXPECT_EQ(std::as_const(program.macros).Record(2).HostSteps()[1], std::uint8_t{0x43});
  EXPECT_EQ(KeyEntryValue(program.config.image, kMacroKey), (KeyEntry{4, 1, 2, 0}));
  EXPECT_EQ(program.config.image.MacroSlot(2)[3], std::uint8_t{0x06});
}

TEST_F(MacroManagerScreenTest, RenamingMovesTheRecordWithItsSteps) {
  AddMacro(u"宏指令_001", {}, {});
  AddMacro(u"宏指令_002", {}, {});
  AddMacro(u"宏指令_003", {0x01, 0x04, 0x81, 0x04}, {0x01, 0x41, 0x81, 0x41}, 7);
  screen.Open();
  EditRow(Macros(), macroView, 2, u"宏指令_000");
  EXPECT_EQ(Macros().Texts(), (Texts{u"宏指令_000", u"宏指令_001", u"宏指令_002"}));
  EXPECT_EQ(Macros().Selected(), 0);
  EXPECT_EQ(Record(0).Name(), u"宏指令_000");
  EXPECT_EQ(Bytes(Record(0).DeviceSteps(), 4), (std::vector<std::uint8_t>{0x01, 0x04, 0x81, 0x04}));
  EXPECT_EQ(Record(0).LoopCount(), std::uint16_t{7});
  EXPECT_EQ(Record(2).Name(), u"宏指令_002");
  EXPECT_EQ(Record(2).DeviceSteps()[0], std::uint8_t{0});

  // Escape discards the typed name.
  EditRow(Macros(), macroView, 1, u"x", false);
  EXPECT_EQ(Macros().Text(1), u"宏指令_001");
  EXPECT_EQ(Record(1).Name(), u"宏指令_001");
  // A name of 254 characters is taken (and sorts first).
  EditRow(Macros(), macroView, 1, std::u16string(254, u'n'));
  EXPECT_EQ(Record(0).Name(), std::u16string(254, u'n'));
  EXPECT_EQ(Macros().Text(0), std::u16string(254, u'n'));
  EXPECT_TRUE(told.empty());
  // What OK hands over says where each macro went.
  const auto edit = screen.Edit();
  EXPECT_EQ(edit->moves.NewPositions(),
            (std::vector<std::optional<std::size_t>>{std::size_t{0}, std::size_t{2}, std::size_t{1}}));
}

TEST_F(MacroManagerScreenTest, NamesThatCannotBeStoredAreRefused) {
  const struct {
    const char* what;
    std::u16string typed;
    const char* toldPart;  // nullptr: refused silently
  } cases[] = {
      {"empty", u"", nullptr},
      {"255 characters", std::u16string(255, u'n'), "最多 254 个字符"},
      {"a tab", u"two\tparts", "控制字符"},
      {"a line break", u"two\nlines", "控制字符"},
  };
  AddMacro(u"宏指令_001", {0x01, 0x04, 0x81, 0x04}, {0x01, 0x41, 0x81, 0x41});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    told.clear();
    screen.Open();
    EditRow(Macros(), macroView, 0, c.typed);
    EXPECT_EQ(Macros().Text(0), u"宏指令_001");
    screen.SyncNamesFromList();
    EXPECT_EQ(Record(0).Name(), u"宏指令_001");
    EXPECT_EQ(Record(0).HostSteps()[1], std::uint8_t{0x41});
    if (c.toldPart) {
      ASSERT_EQ(told.size(), 1u);
      EXPECT_TRUE(Contains(told[0], c.toldPart)) << told[0];
    } else {
      EXPECT_TRUE(told.empty());
    }
  }
}

// New or Delete while a name is being typed: the name goes to the macro it was typed over.
TEST_F(MacroManagerScreenTest, EditsInPlaceEndBeforeTheListChanges) {
  const struct {
    const char* what;
    MacroButton button;
    Texts names;
  } cases[] = {{"new", MacroButton::New, {u"b", u"typed", u"宏指令_001"}}, {"delete", MacroButton::Delete, {u"a", u"c"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    program.macros = MacroLibrary{};
    if (c.button == MacroButton::New) {
      AddMacro(u"b", {0x01, 0x05, 0x81, 0x05}, {0x01, 0x42, 0x81, 0x42});
      AddMacro(u"宏指令_002", {0x01, 0x04, 0x81, 0x04}, {0x01, 0x41, 0x81, 0x41});
    } else {
      AddMacro(u"a", {0x01, 0x04, 0x81, 0x04}, {0x01, 0x41, 0x81, 0x41});
      AddMacro(u"b", {0x01, 0x05, 0x81, 0x05}, {0x01, 0x42, 0x81, 0x42});
      AddMacro(u"c", {0x01, 0x06, 0x81, 0x06}, {0x01, 0x43, 0x81, 0x43});
    }
    screen.Open();
    Macros().UserSelected(1);
    ASSERT_TRUE(Macros().BeginEditSelected());
    macroView.boxText = u"typed";
    Click(c.button);
    EXPECT_FALSE(Macros().Editing());
    EXPECT_FALSE(macroView.boxRow);
    EXPECT_EQ(Macros().Texts(), c.names);
    for (int i = 0; i < Macros().Count(); ++i) EXPECT_EQ(Record(static_cast<std::size_t>(i)).Name(), Macros().Text(i));
    if (c.button == MacroButton::New) {
      EXPECT_EQ(Record(1).HostSteps()[1], std::uint8_t{0x41});  // "typed" is the old 宏指令_002
      EXPECT_EQ(Record(2).HostSteps()[0], std::uint8_t{0});     // the new macro is empty
    } else {
      EXPECT_EQ(Record(1).HostSteps()[1], std::uint8_t{0x43});  // c kept its name and steps
    }
  }
}

// ---- the loop option --------------------------------------------------------------------------

TEST_F(MacroManagerScreenTest, LoopOptionAndItsBox) {
  AddMacro(u"宏指令_001", {}, {}, 0);
  AddMacro(u"宏指令_002", {}, {}, 300);
  screen.Open();
  EXPECT_EQ(frontEnd.loopText, u"1");  // a stored 0 shows as 1, looping off
  EXPECT_FALSE(frontEnd.loopEnabled);
  EXPECT_FALSE(screen.LoopOn());
  Macros().UserSelected(1);
  EXPECT_TRUE(screen.LoopOn());
  EXPECT_TRUE(frontEnd.loopEnabled);
  EXPECT_EQ(frontEnd.loopText, u"300");
  frontEnd.Type(u"4x5678", true);
  EXPECT_EQ(frontEnd.loopText, u"456");
  EXPECT_EQ(Record(1).LoopCount(), std::uint16_t{456});
  Click(MacroButton::Loop);  // off: the box shows 1 and the macro stores 1
  EXPECT_FALSE(screen.LoopOn());
  EXPECT_FALSE(frontEnd.loopEnabled);
  EXPECT_EQ(frontEnd.loopText, u"1");
  EXPECT_EQ(Record(1).LoopCount(), std::uint16_t{1});
  // The other macro kept its own setting.
  Macros().UserSelected(0);
  EXPECT_FALSE(screen.LoopOn());
  EXPECT_EQ(frontEnd.loopText, u"1");
}

TEST_F(MacroManagerScreenTest, ALoopCountAboveNineHundredNinetyNineIsShownAndKept) {
  AddMacro(u"宏指令_001", {}, {}, 1500);
  AddMacro(u"宏指令_002", {}, {}, 65535);
  screen.Open();
  EXPECT_EQ(frontEnd.loopText, u"1500");
  Macros().UserSelected(1);
  EXPECT_EQ(frontEnd.loopText, u"65535");
  Macros().UserSelected(0);
  EXPECT_EQ(frontEnd.loopText, u"1500");
  Click(MacroButton::Ok);
  EXPECT_EQ(screen.Edit()->library.Record(0).LoopCount(), std::uint16_t{1500});
  EXPECT_EQ(screen.Edit()->library.Record(1).LoopCount(), std::uint16_t{65535});

  // Once the user edits it, the box takes three digits again.
  screen.Open();
  frontEnd.Backspace();
  EXPECT_EQ(frontEnd.loopText, u"150");
  frontEnd.Type(u"7");
  EXPECT_EQ(frontEnd.loopText, u"150");
  EXPECT_EQ(Record(0).LoopCount(), std::uint16_t{150});
}

// ---- OK and in-place delay edits ---------------------------------------------------------------

TEST_F(MacroManagerScreenTest, OkKeepsADelayStillBeingTyped) {
  AddMacro(u"宏指令_001", {0x01, 0x05, 0x7F, 0x04, 0x07, 0xD0}, {0x01, 0x42, 0x7F, 0x41, 0x07, 0xD0});
  screen.Open();
  Steps().UserSelected(1);
  ASSERT_TRUE(Steps().BeginEditSelected());
  stepView.boxText = u"300";
  Click(MacroButton::Ok);
  EXPECT_EQ(frontEnd.ended, std::optional<bool>(true));
  const auto edit = screen.Edit();
  EXPECT_EQ(Bytes(std::as_const(edit->library).Record(0).DeviceSteps(), 6),
            (std::vector<std::uint8_t>{0x01, 0x05, 0x7F, 0x04, 0x01, 0x2C}));
}

TEST_F(MacroManagerScreenTest, CancelEndsTheDialogWithoutOk) {
  screen.Open();
  Click(MacroButton::Cancel);
  EXPECT_EQ(frontEnd.ended, std::optional<bool>(false));
}

TEST_F(MacroManagerScreenTest, EditingADelayRowInPlace) {
  AddMacro(u"宏指令_001", {0x01, 0x05, 0x7F, 0x04, 0x07, 0xD0}, {0x01, 0x42, 0x7F, 0x41, 0x07, 0xD0});
  screen.Open();
  // A key row opens nothing.
  Steps().UserSelected(0);
  EXPECT_FALSE(Steps().BeginEditSelected());
  EXPECT_FALSE(stepView.boxRow);
  // The delay row shows its number; 0 is stored as the lower bound 2, inline.
  Steps().UserSelected(1);
  ASSERT_TRUE(Steps().BeginEditSelected());
  EXPECT_EQ(stepView.boxText, u"2000");
  EXPECT_TRUE(stepView.digitsOnly);
  stepView.boxText = u"0";
  Steps().EndEdit(true);
  frontEnd.RunLater();
  EXPECT_EQ(Bytes(Record(0).DeviceSteps(), 6), (std::vector<std::uint8_t>{0x01, 0x05, 0x02, 0x04, 0, 0}));
  EXPECT_EQ(Steps().Texts(), (Texts{u"B  dn", u"2 ms", u"A  dn"}));
  // 70 000 is stored as 60 000 in the escape form.
  EditRow(Steps(), stepView, 1, u"70000");
  frontEnd.RunLater();
  EXPECT_EQ(Bytes(Record(0).DeviceSteps(), 6), (std::vector<std::uint8_t>{0x01, 0x05, 0x7F, 0x04, 0xEA, 0x60}));
  EXPECT_EQ(Steps().Texts(), (Texts{u"B  dn", u"60000 ms", u"A  dn"}));
  EXPECT_EQ(Steps().Selected(), 1);
  EXPECT_TRUE(told.empty());
}

// The list writes the typed value into the row itself; once the input is over the rows are drawn
// again from the steps, so that a value the steps could not take does not stay on screen.
TEST_F(MacroManagerScreenTest, ARefusedDelayEditShowsTheStoredDelayAgain) {
  // 95 two-byte steps fill the 190 bytes; the last one waits 50 ms (inline) for its press, and
  // 300 ms would need two bytes more.
  StepBuffers steps;
  for (std::size_t i = 0; i < 95; ++i) {
    steps.device[2 * i] = steps.host[2 * i] = i % 2 ? 0x81 : 0x01;
    steps.device[2 * i + 1] = 0x04;
    steps.host[2 * i + 1] = 0x41;
  }
  steps.device[188] = steps.host[188] = 0x32;
  MacroRecordRef record = program.macros.Record(0);
  record.SetName(u"full");
  record.SetLoopCount(1);
  record.StoreSteps(steps);
  screen.Open();
  ASSERT_EQ(Steps().Count(), 96);
  ASSERT_EQ(Steps().Text(94), u"50 ms");
  EditRow(Steps(), stepView, 94, u"300");
  EXPECT_EQ(Steps().Text(94), u"300 ms");  // as the list wrote it
  EXPECT_EQ(Steps().Kind(94), std::optional<RowKind>(RowKind::Delay));
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(Contains(told[0], "无法插入")) << told[0];
  EXPECT_EQ(screen.Steps(), steps);
  EXPECT_EQ(Record(0).Steps(), steps);
  frontEnd.RunLater();
  EXPECT_EQ(Steps().Count(), 96);
  EXPECT_EQ(Steps().Text(94), u"50 ms");
  EXPECT_EQ(Steps().Selected(), 94);
}

TEST_F(MacroManagerScreenTest, ADelayThatNeedsMoreRoomDropsTheLastStepAndSaysSo) {
  // 95 two-byte steps; the second one waits 50 ms inline. 300 ms needs the four-byte form.
  StepBuffers steps;
  for (std::size_t i = 0; i < 95; ++i) {
    const std::uint8_t action = i % 2 ? 0x81 : 0x01;
    steps.device[2 * i] = steps.host[2 * i] = action;
    steps.device[2 * i + 1] = 0x04;
    steps.host[2 * i + 1] = 0x41;
  }
  steps.device[2] = steps.host[2] = 0xB2;  // the release of the first key after 50 ms
  MacroRecordRef record = program.macros.Record(0);
  record.SetName(u"full");
  record.SetLoopCount(1);
  record.StoreSteps(steps);
  screen.Open();
  ASSERT_EQ(Steps().Text(1), u"50 ms");
  EditRow(Steps(), stepView, 1, u"300");
  frontEnd.RunLater();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(Contains(told[0], "末尾的按键动作已被移除")) << told[0];
  EXPECT_EQ(Steps().Text(1), u"300 ms");
  EXPECT_EQ(StreamEnd(Record(0).Steps()), std::size_t{190});
  EXPECT_EQ(Bytes(Record(0).DeviceSteps(), 6), (std::vector<std::uint8_t>{0x01, 0x04, 0xFF, 0x04, 0x01, 0x2C}));
  EXPECT_EQ(Steps().Count(), 95);  // a delay row and 94 key rows
  EXPECT_EQ(Steps().Selected(), 1);
}

// ---- painting and the pointer -----------------------------------------------------------------

class MacroManagerPaintTest : public MacroManagerScreenTest {
 protected:
  // The skin file drawn at each button's place, in the order drawn.
  std::vector<std::pair<std::string, Point>> Buttons() {
    test::RecordingCanvas canvas;
    for (const MacroButtonArea& b : kMacroButtons) {
      canvas.skinFileSizes[std::string(kMacroManagerSkinFolder) + b.normal] = {b.right - b.left + 1, b.bottom - b.top + 1};
      canvas.skinFileSizes[std::string(kMacroManagerSkinFolder) + b.active] = {b.right - b.left + 1, b.bottom - b.top + 1};
    }
    screen.Paint(canvas);
    std::vector<std::pair<std::string, Point>> pictures;
    for (const auto& p : canvas.Pictures()) pictures.push_back({p.picture.skinFile, p.at});
    return pictures;
  }
  std::vector<std::string> Labels() {
    test::RecordingCanvas canvas;
    screen.Paint(canvas);
    std::vector<std::string> texts;
    for (const auto& item : canvas.drawn) {
      if (const auto* t = std::get_if<test::TextDrawn>(&item)) {
        texts.push_back(t->text);
        EXPECT_EQ(t->style.face, Face::Arial);
        EXPECT_EQ(t->style.colour, (Colour{255, 255, 255}));
      }
    }
    return texts;
  }
  static Point Centre(MacroButton button) {
    const MacroButtonArea& b = AreaOf(button);
    return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  }
};

TEST_F(MacroManagerPaintTest, TheButtonsShowTheirHoverOrTickedFaces) {
  using Drawn = std::vector<std::pair<std::string, Point>>;
  const auto drawn = [](const char* record, const char* loop, const char* newFace, const char* del, const char* ok,
                        const char* cancel, const char* delays) {
    const std::string m = kMacroManagerSkinFolder;
    return Drawn{{m + record, {290, 100}}, {m + loop, {296, 315}},   {m + newFace, {20, 368}}, {m + del, {80, 368}},
                 {m + ok, {280, 400}},     {m + cancel, {340, 400}}, {m + delays, {368, 168}}};
  };
  constexpr const char* kNormal = "button-new-normal.png";
  constexpr const char* kOver = "button-new-over.png";
  screen.Open();
  EXPECT_EQ(Buttons(), drawn("Record-normal.png", "Pane.png", kNormal, kNormal, kNormal, kNormal, "Pane.png"));

  const struct {
    const char* what;
    MacroButton under;
    Drawn faces;
  } hovers[] = {
      {"record", MacroButton::Record, drawn("Record-over.png", "Pane.png", kNormal, kNormal, kNormal, kNormal, "Pane.png")},
      {"new", MacroButton::New, drawn("Record-normal.png", "Pane.png", kOver, kNormal, kNormal, kNormal, "Pane.png")},
      {"delete", MacroButton::Delete, drawn("Record-normal.png", "Pane.png", kNormal, kOver, kNormal, kNormal, "Pane.png")},
      {"ok", MacroButton::Ok, drawn("Record-normal.png", "Pane.png", kNormal, kNormal, kOver, kNormal, "Pane.png")},
      {"cancel", MacroButton::Cancel, drawn("Record-normal.png", "Pane.png", kNormal, kNormal, kNormal, kOver, "Pane.png")},
  };
  for (const auto& h : hovers) {
    SCOPED_TRACE(h.what);
    const int repaints = frontEnd.repaints;
    screen.PointerMoved(Centre(h.under));
    EXPECT_EQ(screen.HotButton(), std::optional<MacroButton>(h.under));
    EXPECT_GT(frontEnd.repaints, repaints);
    EXPECT_EQ(Buttons(), h.faces);
  }
  screen.PointerMoved({200, 30});  // the background
  EXPECT_FALSE(screen.HotButton());
  EXPECT_EQ(Buttons(), drawn("Record-normal.png", "Pane.png", kNormal, kNormal, kNormal, kNormal, "Pane.png"));

  // Ticked options.
  AddMacro(u"宏指令_001", {}, {});
  screen.Open();
  Click(MacroButton::RecordDelays);
  Click(MacroButton::Loop);
  // A check box shows its option, not the pointer.
  screen.PointerMoved(Centre(MacroButton::Loop));
  EXPECT_EQ(Buttons(), drawn("Record-normal.png", "PaneMakingTick.png", kNormal, kNormal, kNormal, kNormal,
                             "PaneMakingTick.png"));
}

TEST_F(MacroManagerPaintTest, TheRecordLabelSaysStopWhileRecording) {
  const std::vector<std::string> idle{"宏管理器", "选择宏",   "按键系列", "录制选项", "开始录制", "记录按键动作",
                                      "间的延迟", "循环次数", "新建",     "删除",     "确定",     "取消"};
  std::vector<std::string> recording = idle;
  recording[4] = "停止录制";
  AddMacro(u"宏指令_001", {}, {});
  screen.Open();
  EXPECT_EQ(Labels(), idle);
  Click(MacroButton::Record);
  EXPECT_EQ(Labels(), recording);
  Click(MacroButton::Record);
  EXPECT_EQ(Labels(), idle);
  Click(MacroButton::Record);
  screen.HookRemoved();
  EXPECT_EQ(Labels(), idle);
}

TEST_F(MacroManagerPaintTest, InEnglishTheLabelsAreEnglishAndAWordTooLongForItsButtonIsCentredOnIt) {
  // The canvas gives 8 pixels a character: "Delete" and "Cancel" (48 pixels) would run past
  // their 58-pixel buttons from their places 20 pixels in.
  const auto placed = [this] {
    test::RecordingCanvas canvas;
    screen.Paint(canvas);
    std::vector<std::pair<std::string, int>> labels;
    for (const auto& item : canvas.drawn) {
      if (const auto* t = std::get_if<test::TextDrawn>(&item)) labels.push_back({t->text, t->box.left});
    }
    return labels;
  };
  AddMacro(u"宏指令_001", {}, {});
  screen.Open();
  std::vector<int> chineseLefts;
  for (const auto& label : placed()) chineseLefts.push_back(label.second);
  EXPECT_EQ(chineseLefts, (std::vector<int>{16, 31, 171, 311, 315, 290, 290, 295, 40, 100, 300, 360}));
  ScopedLanguage english("en");
  ASSERT_TRUE(english.used());
  EXPECT_EQ(placed(), (std::vector<std::pair<std::string, int>>{{"Macro Manager", 16},
                                                                {"Macros", 31},
                                                                {"Key Actions", 171},
                                                                {"Options", 311},
                                                                {"Record", 315},
                                                                {"Record key", 290},
                                                                {"delays", 290},
                                                                {"Repeat count", 295},
                                                                {"New", 40},
                                                                {"Delete", 85},
                                                                {"OK", 300},
                                                                {"Cancel", 345}}));
  Click(MacroButton::Record);
  EXPECT_EQ(placed()[4], (std::pair<std::string, int>{"Stop", 315}));
}

TEST_F(MacroManagerPaintTest, OnlyTheBackgroundMovesTheDialogAndTakesNoClick) {
  AddMacro(u"宏指令_001", {}, {});
  screen.Open();
  for (const MacroButtonArea& b : kMacroButtons) {
    EXPECT_FALSE(MacroManagerScreen::DragsAt({b.left, b.top}));
    EXPECT_FALSE(MacroManagerScreen::DragsAt({b.right, b.bottom}));
  }
  EXPECT_TRUE(MacroManagerScreen::DragsAt({200, 30}));
  EXPECT_TRUE(MacroManagerScreen::DragsAt({289, 100}));
  const MacroLibrary before = screen.Working();
  screen.LeftClickReleased({200, 30});
  screen.LeftClickReleased({289, 100});
  EXPECT_TRUE(screen.Working() == before);
  EXPECT_FALSE(screen.Recording());
  EXPECT_FALSE(frontEnd.ended);
  EXPECT_EQ(MacroManagerScreen::DialogSize({}), kMacroManagerDefaultSize);
  EXPECT_EQ(MacroManagerScreen::DialogSize({500, 460}), (Size{500, 460}));
}

}  // namespace
}  // namespace velmora::screens

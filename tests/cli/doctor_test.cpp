// velmora-cli doctor against keyboards and folders that are wrong in one way each: what it
// concludes, what it tells the user to do, and its exit status; and the checks whose facts come
// from the system (device nodes, udev rules, the desktop) with those facts given.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/desktop_session.h"
#include "cli/doctor_checks.h"
#include "cli/exit_status.h"
#include "cli/run_cli.h"
#include "core/model/data_files.h"
#include "core/model/safe_file.h"
#include "core/sim/simulated_keyboard.h"

namespace velmora::cli {
namespace {

namespace fs = std::filesystem;

// The enumeration of the simulated keyboard, changed the way a test needs.
class EditedEnumeration : public HidEnumerator {
 public:
  // The inner enumerator is held by reference and must outlive this object. The edit runs on a new
  // list at each Enumerate(), so its changes do not add up over several calls.
  EditedEnumeration(HidEnumerator& inner, std::function<void(std::vector<HidInterfaceInfo>&)> edit)
      : inner_(inner), edit_(std::move(edit)) {}
  std::vector<HidInterfaceInfo> Enumerate() override {
    auto list = inner_.Enumerate();
    edit_(list);
    return list;
  }

 private:
  HidEnumerator& inner_;
  std::function<void(std::vector<HidInterfaceInfo>&)> edit_;
};

// Lists the keyboard but opens nothing: a user without access to its nodes.
class RefusingOpener : public HidOpener {
 public:
  std::unique_ptr<HidDevice> Open(const std::string&) override { return nullptr; }
};

// Runs the doctor command inside the test process, through RunCli, on a simulated keyboard and a
// data folder that belong to one test. Run() captures what the command prints, and Check() cuts
// the block of one check out of it.
class Doctor : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name keeps the folders of different tests apart. A later run can arrive at the
    // same name again, so whatever an interrupted run left there is removed before the folder is
    // made.
    home_ = fs::temp_directory_path() /
            ("velmora-doctor-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(home_);
    fs::create_directories(home_);
  }
  void TearDown() override { fs::remove_all(home_); }

  int Run(std::vector<std::string> doctorArgs, HidEnumerator& enumerator, HidOpener& opener) {
    std::vector<std::string> args = {"--home", home_.string(), "doctor"};
    args.insert(args.end(), doctorArgs.begin(), doctorArgs.end());
    // Output of an earlier run is dropped, so that a test that calls Run() several times examines
    // the latest run alone.
    out_.str({});
    err_.str({});
    const Console io{out_, err_};
    KeyboardTransport transport{enumerator, opener};
    // The assets of the build, so that the program's own check passes.
    return RunCli(args, fs::path(VELMORA_CLI_PATH).parent_path(), io, &transport);
  }
  // The simulated keyboard is both the enumerator and the opener here; tests that need one of the
  // two to misbehave pass their own to the other overload.
  int Run(std::vector<std::string> doctorArgs = {}) { return Run(std::move(doctorArgs), keyboard_, keyboard_); }

  // The line of a check ("✗ access: ...") and the lines under it, up to the next check.
  std::string Check(const std::string& name) const {
    const std::string text = out_.str();
    std::istringstream lines(text);
    std::string block;
    bool inside = false;
    for (std::string line; std::getline(lines, line);) {
      // A line that does not begin with a space starts a new block, which also ends the one before
      // it. The result is empty when no heading has the name.
      const bool heading = !line.starts_with(" ");
      // The position limit keeps a name that appears later in another check's summary from
      // matching. The mark takes three bytes in UTF-8, so in "✗ access: ..." the text " access: "
      // is found at 3, below 8.
      if (heading) inside = line.find(" " + name + ": ") != std::string::npos && line.find(" " + name + ": ") < 8;
      if (inside) block += line + "\n";
    }
    return block;
  }

  fs::path home_;
  sim::SimulatedKeyboard keyboard_;
  std::ostringstream out_, err_;
};

// A block from Check() begins with its heading's mark, so starts_with() on one of these tells the
// result of the check.
constexpr const char* kPassed = "\u2713 ";
constexpr const char* kFailed = "\u2717 ";
constexpr const char* kSkipped = "\u2013 ";

TEST_F(Doctor, TheSimulatedKeyboardPassesEveryCheckAndTheReadLeavesATimedTraceInTheDataFolder) {
  ASSERT_EQ(Run({"--read"}), kSuccess) << out_.str() << err_.str();
  for (const char* name : {"program", "keyboard", "access", "link", "data files"}) {
    EXPECT_TRUE(Check(name).starts_with(kPassed)) << name << ":\n" << out_.str();
  }
  // What the desktop check concludes depends on the session the tests run in, so it only has to be
  // present.
  EXPECT_NE(Check("desktop"), "") << out_.str();
  EXPECT_NE(Check("link").find("firmware 1.9"), std::string::npos) << out_.str();
  EXPECT_NE(Check("link").find("acknowledged on the event interface"), std::string::npos) << out_.str();

  const fs::path trace = home_ / "doctor-trace.txt";
  EXPECT_NE(Check("link").find(trace.string()), std::string::npos) << out_.str();
  std::ifstream in(trace);
  std::vector<std::string> requests;
  bool acknowledged = false;
  // A trace line is a time, a tag and the bytes. Reading the tag stops before the space that
  // follows it, so rest begins with that space: substr(1, 5) skips it and keeps the first two
  // bytes, such as "00 09", and the event is compared with a leading space.
  for (std::string time, tag, rest; in >> time >> tag && std::getline(in, rest);) {
    EXPECT_NO_THROW(std::stod(time)) << time;
    if (tag == "set") requests.push_back(rest.substr(1, 5));
    if (tag == "event" && rest == " 04 04 00 00") acknowledged = true;
    EXPECT_NE(tag, "write") << "the read writes no bulk report";
  }
  // Game mode on, then only reads: what the start-up read sends.
  ASSERT_EQ(requests.size(), 40u);
  EXPECT_EQ(requests[0], "00 09");
  // The second byte of each later request is parsed as hexadecimal: substr(3) of "00 09" would be
  // "09". Reads have 0x80 or more there, so the loop starts at 1 to leave out the game-mode
  // command.
  for (std::size_t i = 1; i < requests.size(); ++i) EXPECT_GE(std::stoi(requests[i].substr(3), nullptr, 16), 0x80);
  EXPECT_TRUE(acknowledged);
  // The data files are looked at, never written.
  EXPECT_FALSE(fs::exists(home_ / kKeymapFileName));
  EXPECT_FALSE(fs::exists(home_ / kMacroFileName));
}

// A skipped link check does not count as a failure, so the status is still success. The keyboard's
// own count of accepted requests shows that nothing was sent, whatever the output says.
TEST_F(Doctor, WithoutReadTheLinkIsLeftAloneAndNothingCrossesTheWire) {
  EXPECT_EQ(Run(), kSuccess) << out_.str();
  EXPECT_TRUE(Check("link").starts_with(kSkipped)) << out_.str();
  EXPECT_EQ(keyboard_.GetStats().requestsAccepted, 0u);
  EXPECT_FALSE(fs::exists(home_ / "doctor-trace.txt"));
}

// A missing keyboard has an exit status of its own instead of the general failure. The checks that
// need the keyboard are skipped, while the data files, which do not depend on it, are still
// examined.
TEST_F(Doctor, NoKeyboardIsNotFoundWithStatusThree) {
  keyboard_.Unplug();
  EXPECT_EQ(Run({"--read"}), kNoKeyboard);
  EXPECT_TRUE(Check("keyboard").starts_with(kFailed)) << out_.str();
  EXPECT_NE(Check("keyboard").find("not found"), std::string::npos) << out_.str();
  EXPECT_NE(Check("keyboard").find("\u2192 plug the keyboard in"), std::string::npos) << out_.str();
  EXPECT_TRUE(Check("access").starts_with(kSkipped)) << out_.str();
  EXPECT_TRUE(Check("link").starts_with(kSkipped)) << out_.str();
  EXPECT_TRUE(Check("data files").starts_with(kPassed)) << out_.str();
}

// The keyboard check works from the enumeration and passes; only opening fails. The link is then
// skipped rather than failed, so that the output names one cause, and the request count confirms
// that no read was tried.
TEST_F(Doctor, AKeyboardThatCannotBeOpenedFailsAccessAndIsNotRead) {
  RefusingOpener refusing;
  EXPECT_EQ(Run({"--read"}, keyboard_, refusing), kFailure);
  EXPECT_TRUE(Check("keyboard").starts_with(kPassed)) << out_.str();
  EXPECT_TRUE(Check("access").starts_with(kFailed)) << out_.str();
  EXPECT_NE(Check("access").find("cannot be opened"), std::string::npos) << out_.str();
  EXPECT_TRUE(Check("link").starts_with(kSkipped)) << out_.str();
  EXPECT_EQ(keyboard_.GetStats().requestsAccepted, 0u);
}

// Three top-level collections where the event interface has four.
const std::vector<std::uint8_t> kThreeCollections = {
    0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0xC0,  // keyboard
    0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01, 0xC0,  // consumer control
    0x05, 0x01, 0x09, 0x80, 0xA1, 0x01, 0xC0,  // system control
};

TEST_F(Doctor, AMissingEventInterfaceFailsTheKeyboardCheckAndTheLink) {
  struct Case {
    const char* name;
    std::function<void(std::vector<HidInterfaceInfo>&)> edit;
  };
  const Case cases[] = {
      {"only the configuration interface",
       [](auto& list) {
         // Here the interface is gone from the list altogether; in the next case it is still
         // listed, but its descriptor no longer describes the collection that discovery looks for.
         // Both have to lead to the same conclusion.
         std::erase_if(list, [](const auto& i) { return i.path == sim::SimulatedKeyboard::kEventPath; });
       }},
      {"a report descriptor without the event collection",
       [](auto& list) {
         for (auto& i : list) {
           if (i.path == sim::SimulatedKeyboard::kEventPath) i.reportDescriptor = kThreeCollections;
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the listing is edited. The opener is still the complete keyboard, so the failure comes
    // from what discovery finds and not from a node that cannot be opened.
    EditedEnumeration enumeration(keyboard_, c.edit);
    EXPECT_EQ(Run({"--read"}, enumeration, keyboard_), kFailure);
    EXPECT_TRUE(Check("keyboard").starts_with(kFailed)) << out_.str();
    EXPECT_NE(Check("keyboard").find("no event interface"), std::string::npos) << out_.str();
    // Although the check fails, its details still list the interface that was found, which shows
    // the user what the system does report.
    EXPECT_NE(Check("keyboard").find("sim:velmora/3: interface 3"), std::string::npos) << out_.str();
    // The configuration interface is still read; no write could be confirmed.
    EXPECT_TRUE(Check("link").starts_with(kFailed)) << out_.str();
    EXPECT_NE(Check("link").find("event interface is not open"), std::string::npos) << out_.str();
  }
}

TEST_F(Doctor, AnUnacknowledgedGameModeCommandFailsTheLink) {
  sim::SimulatedKeyboard::Faults faults;
  // The keyboard is listed and opens as usual, so the fault shows up only once --read sends the
  // game-mode command and waits for its acknowledgement.
  faults.noAck = true;
  keyboard_.SetFaults(faults);
  EXPECT_EQ(Run({"--read"}), kFailure);
  EXPECT_TRUE(Check("link").starts_with(kFailed)) << out_.str();
  EXPECT_NE(Check("link").find("did not acknowledge the game-mode command"), std::string::npos) << out_.str();
}

TEST_F(Doctor, DamagedDataFilesFailWithWhatToDoAndAreLeftAsTheyAre) {
  struct Case {
    const char* name;
    const char* file;
    std::vector<std::uint8_t> bytes;
    const char* found;
    const char* todo;
  };
  // The first file has the full size, so its damage can be found only from the content; the next
  // two are recognised by their length, which the summary repeats, as in "cut short (100 of". The
  // last one is empty: that the mark file exists is enough to report an unfinished macro change.
  const Case cases[] = {
      {"keymap.bin of garbage", kKeymapFileName, std::vector<std::uint8_t>(kKeymapFileSize, 0xEE), "damaged",
       "velmora-cli read"},
      {"keymap.bin cut short", kKeymapFileName, std::vector<std::uint8_t>(100, 0x01), "cut short (100 of",
       "velmora-cli read"},
      {"MacroDefine.bin cut short", kMacroFileName, std::vector<std::uint8_t>(894, 0), "cut short (894 of",
       "macro list"},
      {"a macro change cut short", kMacroCommitMarkFileName, {}, "macro change was cut short", "velmora-cli read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with an empty folder. Otherwise the bad file of the case before would still
    // be there and could fail the check in place of the one under test.
    fs::remove_all(home_);
    fs::create_directories(home_);
    // The stream is a temporary, destroyed at the end of this statement, so the bytes are in the
    // file before the command runs.
    std::ofstream(home_ / c.file, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    EXPECT_EQ(Run(), kFailure);
    const std::string check = Check("data files");
    EXPECT_TRUE(check.starts_with(kFailed)) << out_.str();
    EXPECT_NE(check.find(c.found), std::string::npos) << check;
    EXPECT_NE(check.find(c.todo), std::string::npos) << check;
    // An unchanged size stands for an untouched file. If the command had removed the file,
    // file_size() would throw and the test would fail as well.
    EXPECT_EQ(fs::file_size(home_ / c.file), c.bytes.size());
  }
}

TEST_F(Doctor, LeftoversOfAKilledSaveAreNamedButNotRemoved) {
  // A leftover is mentioned in the data files block but is no failure: the command still returns
  // success, and removing the file is left to the user.
  const fs::path leftover = home_ / "keymap.bin.tmp-Ab12Cd";
  std::ofstream(leftover) << "half";
  EXPECT_EQ(Run(), kSuccess) << out_.str();
  EXPECT_NE(Check("data files").find("leftover of a killed save: " + leftover.string()), std::string::npos)
      << out_.str();
  EXPECT_TRUE(fs::exists(leftover));
}

TEST_F(Doctor, JsonHoldsTheSixChecksInOrderWithTheirResultsAndTheTrace) {
  ASSERT_EQ(Run({"--read", "--json"}), kSuccess) << out_.str();
  const std::string json = out_.str();
  EXPECT_TRUE(json.starts_with("{\"status\":0,\"checks\":[{\"name\":\"program\",\"result\":\"ok\",\"summary\":"))
      << json;
  std::size_t at = 0;
  for (const char* name : {"program", "keyboard", "access", "link", "data files", "desktop"}) {
    // Each search starts where the previous name was found, so the six entries must appear in this
    // order; a name that comes too early is not found and ends the test.
    const std::size_t next = json.find(std::string("{\"name\":\"") + name + "\",\"result\":\"", at);
    ASSERT_NE(next, std::string::npos) << name << " after " << at << " in " << json;
    at = next;
  }
  EXPECT_NE(json.find("\"trace\":\""), std::string::npos) << json;
  EXPECT_TRUE(json.ends_with("}\n")) << json;

  // The second run uses the same fixture after the keyboard is gone. The status inside the JSON
  // must follow the exit status: 0 before, 3 now.
  keyboard_.Unplug();
  EXPECT_EQ(Run({"--json"}), kNoKeyboard);
  EXPECT_TRUE(out_.str().starts_with("{\"status\":3,")) << out_.str();
  EXPECT_NE(out_.str().find("\"result\":\"failed\",\"summary\":\"the keyboard was not found"), std::string::npos)
      << out_.str();
}

TEST_F(Doctor, UnknownArgumentsAreRefused) {
  // A refused argument puts the usage on the error stream and leaves standard output empty, so a
  // caller that reads the output never takes the message for a result.
  EXPECT_EQ(Run({"--write"}), kBadArgument);
  EXPECT_NE(err_.str().find("doctor [--read] [--json]"), std::string::npos) << err_.str();
  EXPECT_EQ(out_.str(), "");
}

// The collections of each interface come from its report descriptor where the system gives one,
// else from the system's own entries (hidapi's one per collection on Linux, a path per top-level
// collection on Windows); discovery's choice is marked.
TEST(DoctorKeyboard, EachInterfaceIsListedWithItsCollectionsAndDiscoverysChoice) {
  // Makes an entry with the keyboard's vendor and product, but without a report descriptor, so
  // that the collections have to come from the usage page and usage of the entries themselves.
  auto entry = [](std::string path, int number, std::uint16_t page, std::uint16_t usage) {
    HidInterfaceInfo info;
    info.path = std::move(path);
    info.vendorId = 0x04D9;
    info.productId = 0xA123;
    info.interfaceNumber = number;
    info.usagePage = page;
    info.usage = usage;
    return info;
  };
  const std::string config = R"(\\?\hid#vid_04d9&pid_a123&mi_03#7&1&0&0000#{4d1e55b2})";
  const std::string event = R"(\\?\hid#vid_04d9&pid_a123&mi_01&col04#7&2&0&0003#{4d1e55b2})";
  // Interface 1 appears under two paths here, one for each collection, and these stay two separate
  // interfaces. With the configuration interface that makes three; the mouse added below has
  // another vendor and must not become a fourth.
  std::vector<HidInterfaceInfo> windows = {
      entry(R"(\\?\hid#vid_04d9&pid_a123&mi_01&col01#7&2&0&0000#{4d1e55b2})", 1, 0x01, 0x80),
      entry(event, 1, 0xFF00, 0x01), entry(config, 3, 0xFF02, 0x01)};
  HidInterfaceInfo mouse = entry("/dev/hidraw9", 0, 0x01, 0x02);
  mouse.vendorId = 0x046D;
  windows.push_back(mouse);

  const KeyboardOnBus bus = FindKeyboardOnBus(windows);
  ASSERT_EQ(bus.interfaces.size(), 3u);  // not the other maker's mouse
  EXPECT_EQ(bus.configuration, config);
  EXPECT_EQ(bus.event, event);
  const DoctorCheck check = CheckKeyboard(bus);
  EXPECT_EQ(check.mark, CheckMark::Passed);
  // The details keep the order of the entries, so index 1 is the event path and index 2 the
  // configuration path. Usage page 0xFF00 with usage 0x01 is printed as ff00:0001, and the arrow
  // marks the interface that discovery chose.
  EXPECT_EQ(check.details[1],
            event + ": interface 1, 1 top-level collection listed by the system: ff00:0001 <- event interface");
  EXPECT_EQ(
      check.details[2],
      config + ": interface 3, 1 top-level collection listed by the system: ff02:0001 <- configuration interface");

  // hidapi on Linux without the descriptor: one entry per collection of the node.
  std::vector<HidInterfaceInfo> hidapiEntries = {
      entry("/dev/hidraw2", 1, 0x01, 0x80), entry("/dev/hidraw2", 1, 0x0C, 0x01), entry("/dev/hidraw2", 1, 0x01, 0x06),
      entry("/dev/hidraw2", 1, 0xFF00, 0x01), entry("/dev/hidraw3", 3, 0xFF02, 0x01)};
  // Entries with the same path are joined into one interface: the five entries have two paths,
  // which gives two interfaces, the first with four collections.
  const KeyboardOnBus hidraw = FindKeyboardOnBus(hidapiEntries);
  ASSERT_EQ(hidraw.interfaces.size(), 2u);
  EXPECT_EQ(hidraw.interfaces[0].collections.size(), 4u);
  EXPECT_EQ(hidraw.event, "/dev/hidraw2");
  EXPECT_EQ(hidraw.configuration, "/dev/hidraw3");
}

// A hidraw node the user may not open, and where the udev rule is: what to do follows from both.
TEST(DoctorAccess, ANodeOfAnotherOwnerSaysHowToGetAccess) {
  // The mode is octal: 0600 lets the owner alone read and write, and is shown as crw-------
  // because the node is a character device. The owner is root, so another user gets neither.
  InterfaceAccess closed{"configuration interface", "/dev/hidraw7", {true, "root", "root", 0600, false, false}, false};
  struct Case {
    const char* name;
    std::vector<UdevRuleFile> rules;
    const char* todo;
  };
  // The flag of a rule file tells whether udev looks in its folder. Without a rule the advice is
  // to install one, with a rule in force to reload the rules, and with a misplaced rule to copy it
  // to where udev finds it.
  const Case cases[] = {
      {"no rule", {}, "install the udev rule: echo 'SUBSYSTEM==\"hidraw\""},
      {"rule installed", {{"/etc/udev/rules.d/60-velmora.rules", true}}, "udevadm control --reload-rules"},
      {"rule where udev does not look",
       {{"/usr/local/lib/udev/rules.d/60-velmora.rules", false}},
       "sudo cp /usr/local/lib/udev/rules.d/60-velmora.rules /etc/udev/rules.d/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DoctorCheck check = CheckAccess({{closed}, true, c.rules});
    EXPECT_EQ(check.mark, CheckMark::Failed);
    EXPECT_NE(check.todo.find(c.todo), std::string::npos) << check.todo;
    ASSERT_FALSE(check.details.empty());
    EXPECT_EQ(check.details[0],
              "configuration interface /dev/hidraw7: owner root, group root, crw-------; this user may not read and "
              "write it; cannot be opened");
  }
  // Access that comes from elsewhere (root, another rule) needs no rule.
  InterfaceAccess open = closed;
  // The permissions and the result of opening are separate facts, so all three are set to describe
  // a node that the user can really use.
  open.node.readable = open.node.writable = open.opened = true;
  EXPECT_EQ(CheckAccess({{open}, true, {}}).mark, CheckMark::Passed);
}

TEST(DoctorDesktop, TheWindowSystemIsTheOneQtWouldChoose) {
  struct Case {
    const char* qpa;
    const char* wayland;
    const char* display;
    WindowSystem expected;
  };
  // A platform named explicitly wins over the displays: "xcb" gives X11 although a Wayland display
  // is set, and "offscreen" gives no display although ":0" is set. Without such a name, Wayland is
  // preferred to X11 when both are present.
  const Case cases[] = {
      {"", "wayland-0", ":0", WindowSystem::Wayland},
      {"xcb", "wayland-0", ":0", WindowSystem::X11},
      {"", "", ":0", WindowSystem::X11},
      {"", "", "", WindowSystem::NoDisplay},
      {"offscreen", "", ":0", WindowSystem::NoDisplay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.qpa) + "|" + c.wayland + "|" + c.display);
    EXPECT_EQ(DesktopSessionFrom(c.qpa, c.wayland, c.display, "").system, c.expected);
  }
  // A text console without a display skips the desktop check instead of failing it, so doctor can
  // still succeed on a machine used without a desktop.
  EXPECT_EQ(CheckDesktop(DesktopSessionFrom("", "", "", "tty")).mark, CheckMark::Skipped);
  EXPECT_NE(CheckDesktop(DesktopSessionFrom("", "wayland-0", "", "wayland")).summary.find("Alt+Tab"),
            std::string::npos);
}

}  // namespace
}  // namespace velmora::cli

/*
 * Turns facts gathered beforehand into diagnostic results, each with a mark, a one-line summary,
 * detail lines and, on failure, the step to take next. Failures go through one helper that lets
 * the first one own the summary and the advice, so the order of the tests inside a check decides
 * what the user is told to do. The keyboard's interfaces are first grouped by path and given their
 * roles, and that result is what the keyboard check judges. The checks share no state: each builds
 * its own result from its arguments and returns it.
 */
#include "cli/doctor_checks.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "cli/udev_advice.h"
#include "cli/udev_rule.h"
#include "core/device/discovery.h"
#include "core/device/feature_report.h"
#include "core/device/hid_report_descriptor.h"
#include "core/device/link_commands.h"
#include "core/device/update_program.h"
#include "core/macro/macro_library.h"
#include "core/model/data_files.h"
#include "core/model/utf8_path.h"
#include "screens/text/texts.h"

namespace velmora::cli {

namespace {

// Pads to four digits, so 0x4d9 gives "04d9"; a 16-bit value cannot need more, and the buffer has
// room for the terminator.
std::string Hex4(std::uint16_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04x", value);
  return text;
}

// Pads to two digits: 5 gives "05".
std::string Hex2(std::uint8_t value) {
  char text[4];
  std::snprintf(text, sizeof text, "%02x", value);
  return text;
}

// Rounds to one decimal, so 12.34 gives "12.3 ms".
std::string Millis(double ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f ms", ms);
  return text;
}

std::string Version(std::uint8_t major, std::uint8_t minor) {
  return std::to_string(major) + "." + std::to_string(minor);
}

// A code that CommandName does not know still gets a readable label: 0x1f without a name becomes
// "command (1f)".
std::string CommandLabel(std::uint8_t code) {
  const char* name = CommandName(code);
  return (name ? std::string(name) : std::string("command")) + " (" + Hex2(code) + ")";
}

// What a user does when the keyboard misbehaves in a way no setting explains.
constexpr const char* kReportIt =
    "plug the keyboard straight into the computer (no hub), run `velmora-cli doctor --read` again, and attach its "
    "output and the trace to a bug report";

void Fail(DoctorCheck& check, std::string summary, std::string todo) {
  if (check.mark == CheckMark::Failed) {  // the first failure is the one to fix first
    check.details.push_back("also: " + summary);
    return;
  }
  check.mark = CheckMark::Failed;
  check.summary = std::move(summary);
  check.todo = std::move(todo);
}

}  // namespace

// The version summary is set up front and stands unless a failure below replaces it. Missing
// pictures or a missing VER.bin are only noted in the details and do not fail the check.
DoctorCheck CheckProgram(const ProgramFacts& facts) {
  DoctorCheck check{"program"};
  check.summary = "velmora-cli " + facts.version + " (" + facts.build + ")";
  const std::string data = PathToUtf8(facts.folders.data);
  // Without its pictures the window still opens (and says which folder it searched); the command
  // line needs none.
  check.details.push_back("assets: " + PathToUtf8(facts.folders.assets) +
                          (facts.skinPresent ? "" : " (no png/: the window would open without its pictures)") +
                          (facts.versionFilePresent ? "" : " (no VER.bin: the firmware check has nothing to compare)"));
  check.details.push_back("data folder: " + data + (facts.dataWritable ? " (writable)" : " (not writable)"));
  switch (facts.lock) {
    case FolderLock::Status::Held:
      check.details.push_back("data folder lock: free (no other program is writing it)");
      break;
    case FolderLock::Status::InUse:
      check.details.push_back("data folder lock: held; " + facts.lockProblem);
      break;
    case FolderLock::Status::Unavailable:
      check.details.push_back("data folder lock: the folder cannot be opened");
      break;
  }
  // Tested before the lock in use: with a folder that is both unwritable and held, waiting for the
  // other program would not help, so the write access becomes the advice and the lock an "also:"
  // line.
  if (!facts.dataWritable || facts.lock == FolderLock::Status::Unavailable) {
    Fail(check, "the data folder " + data + " cannot be written",
         "choose a folder you may write with --home DIR, or give yourself write access to " + data);
  }
  if (facts.lock == FolderLock::Status::InUse) {
    Fail(check, facts.lockProblem, "close that program, or wait until it has finished, then try again");
  }
  return check;
}

// Merges the system's list into one SeenInterface per path, since the same path may be listed
// several times, once for each top-level collection. The order of first appearance is kept, and
// entries of other devices are left out.
KeyboardOnBus FindKeyboardOnBus(std::span<const HidInterfaceInfo> interfaces) {
  KeyboardOnBus bus;
  std::map<std::string, std::size_t> indexOfPath;
  for (const HidInterfaceInfo& info : interfaces) {
    if (info.vendorId != kKeyboardVendorId || info.productId != kKeyboardProductId) continue;
    // The map holds positions in bus.interfaces. Two different paths get 0 and 1; when the first
    // path comes again, emplace inserts nothing and gives back position 0, with added false.
    auto [it, added] = indexOfPath.emplace(info.path, bus.interfaces.size());
    if (added) {
      SeenInterface seen{info.path, info.interfaceNumber};
      // A report descriptor names all the collections of the interface at once, so it is parsed
      // only when the path is first seen.
      if (!info.reportDescriptor.empty()) {
        seen.fromDescriptor = true;
        for (const TopLevelCollection& c : ParseTopLevelCollections(info.reportDescriptor)) {
          seen.collections.emplace_back(c.usagePage, c.usage);
        }
      }
      bus.interfaces.push_back(std::move(seen));
    }
    // Taken only after the push_back above, which may move the vector's elements; this is also why
    // the map stores positions and not pointers.
    SeenInterface& seen = bus.interfaces[it->second];
    // Without a descriptor each listed entry contributes its own usage pair. With one the
    // collections are already complete, and adding the entry's pair would count it twice.
    if (!seen.fromDescriptor) seen.collections.emplace_back(info.usagePage, info.usage);
  }
  // The roles are searched in the whole list as the system gave it, not in the merged one.
  bus.configuration = FindDeviceInterface(interfaces, KeyboardInterface::Configuration);
  bus.event = FindDeviceInterface(interfaces, KeyboardInterface::Event);
  return bus;
}

// Lists what was seen before judging it, so the details show the interfaces even when a role could
// not be assigned.
DoctorCheck CheckKeyboard(const KeyboardOnBus& bus) {
  DoctorCheck check{"keyboard"};
  for (const SeenInterface& seen : bus.interfaces) {
    std::string line = seen.path + ": interface " + std::to_string(seen.interfaceNumber) + ", " +
                       std::to_string(seen.collections.size()) + " top-level collection" +
                       (seen.collections.size() == 1 ? "" : "s") +
                       (seen.fromDescriptor ? " in its report descriptor" : " listed by the system") + ":";
    // Each collection is shown as page:usage in hex; page 1 with usage 6 reads " 0001:0006".
    for (const auto& [page, usage] : seen.collections) line += " " + Hex4(page) + ":" + Hex4(usage);
    // A role that was not found is an empty optional, which equals no path, so no line gets its
    // arrow.
    if (bus.configuration == seen.path) line += " <- configuration interface";
    if (bus.event == seen.path) line += " <- event interface";
    check.details.push_back(std::move(line));
  }
  // Returns at once: with no keyboard on the bus, the two missing-interface failures below would
  // only repeat the same cause.
  if (!bus.Found()) {
    Fail(check, "the keyboard was not found (" + screens::Text("shell.no_keyboard.text") + "): no HID interface of 04d9:a123",
         "plug the keyboard in (straight into the computer, not through a hub) and run the check again");
    return check;
  }
  if (!bus.configuration) {
    Fail(check, "no configuration interface: none of the keyboard's interfaces is interface 3",
         std::string("unplug the keyboard and plug it in again; if it stays, ") + kReportIt);
  }
  if (!bus.event) {
    Fail(check,
         "no event interface: none of the keyboard's interfaces has a fourth top-level collection, so writes "
         "would never be acknowledged",
         std::string("unplug the keyboard and plug it in again; if it stays, ") + kReportIt);
  }
  // Still passed means that neither test above failed, so both optionals hold a path and may be
  // dereferenced.
  if (check.mark == CheckMark::Passed)
    check.summary = "configuration interface " + *bus.configuration + ", event interface " + *bus.event;
  return check;
}

// Reports whether each interface opens and, if one does not, picks the advice from the node and
// udev facts. The interface named in the summary is the first closed one; the others show in the
// details.
DoctorCheck CheckAccess(const AccessFacts& facts) {
  DoctorCheck check{"access"};
  if (facts.interfaces.empty()) {
    check.mark = CheckMark::Skipped;
    check.summary = "no interface of the keyboard to open";
    return check;
  }
  bool anyNode = false;
  const InterfaceAccess* closed = nullptr;
  for (const InterfaceAccess& one : facts.interfaces) {
    std::string line = one.role + " " + one.path + ": ";
    // Owner, group and mode exist only for a device node; for other paths just the outcome of
    // opening is shown.
    if (one.node.isNode) {
      anyNode = true;
      line += "owner " + one.node.owner + ", group " + one.node.group + ", " + DeviceModeText(one.node.mode) +
              "; this user may " +
              (one.node.readable && one.node.writable ? "read and write it" : "not read and write it") + "; ";
    }
    line += one.opened ? "opens" : "cannot be opened";
    check.details.push_back(std::move(line));
    if (!one.opened && closed == nullptr) closed = &one;
  }
  // These point into facts.udevRules, which outlives the call. Each keeps the first rule file of
  // its kind: one in a folder udev reads, and one lying elsewhere.
  const UdevRuleFile* readByUdev = nullptr;
  const UdevRuleFile* notRead = nullptr;
  if (facts.systemHasUdev) {
    for (const UdevRuleFile& rule : facts.udevRules) {
      check.details.push_back("udev rule: " + PathToUtf8(rule.file) +
                              (rule.readByUdev ? "" : " (udev does not read rules from there)"));
      if (rule.readByUdev && !readByUdev) readByUdev = &rule;
      if (!rule.readByUdev && !notRead) notRead = &rule;
    }
    if (facts.udevRules.empty())
      check.details.push_back(std::string("udev rule ") + kUdevRuleFileName + ": not installed");
    check.details.push_back("to install the udev rule: " + UdevRuleInstallLine());
  }
  // Interfaces that open are enough to pass: a missing or misplaced rule then stays a detail, as
  // access may come some other way.
  if (closed == nullptr) {
    check.summary =
        facts.interfaces.size() == 1 ? "the " + facts.interfaces[0].role + " opens" : "both interfaces open";
    return check;
  }
  const std::string summary = "the " + closed->role + " cannot be opened";
  const std::string replug = ", then unplug the keyboard and plug it in again";
  // Rule advice makes sense only where udev exists and at least one interface is a device node.
  // Otherwise the cause is sought in other programs using the keyboard.
  if (facts.systemHasUdev && anyNode) {
    // A rule in the right place wins over a stray copy: it only has to be reloaded, while a stray
    // copy alone has to be copied to where udev looks. With neither, the advice is to install it.
    if (readByUdev) {
      Fail(check, summary + ", although the udev rule is installed",
           "let the rule reach the keyboard: " + UdevReloadLine() + replug);
    } else if (notRead) {
      Fail(check, summary + ": the udev rule lies where udev does not read it",
           "sudo cp " + PathToUtf8(notRead->file) + " /etc/udev/rules.d/ && " + UdevReloadLine() + replug);
    } else {
      Fail(check, summary + ": you have no access to its hidraw node and the udev rule is missing",
           "install the udev rule: " + UdevRuleInstallLine() + " && " + UdevReloadLine() + replug);
    }
  } else {
    Fail(check, summary,
         std::string("close other programs that use the keyboard, unplug it and plug it in again; if it stays, ") +
             kReportIt);
  }
  return check;
}

// Judges a finished read from its recorded timeline: the time spent per command, whether the read
// was whole, and whether the event interface confirmed the one write. It sends nothing itself; the
// facts come from a read that is already over.
DoctorCheck CheckLink(const LinkFacts& facts) {
  DoctorCheck check{"link"};
  if (!facts.asked) {
    check.mark = CheckMark::Skipped;
    check.summary = "not run: add --read to read the firmware version and the configuration (it talks to the keyboard)";
    return check;
  }
  // Skipped, not failed: the cause is reported by the earlier checks, and a second failure would
  // hide which one to fix.
  if (!facts.configurationOpened) {
    check.mark = CheckMark::Skipped;
    check.summary = "not run: the configuration interface is not open (see above)";
    return check;
  }
  const TraceTimeline& timeline = facts.timeline;
  // The total includes the pauses, which are also summed separately so that the summary can show
  // how much of the time the protocol itself demands.
  double total = 0;
  long long pauses = 0;
  const TracedExchange* slowest = nullptr;
  // Each command once, in the order it was first sent: how often, how long, and its pauses.
  std::vector<std::pair<std::uint8_t, TracedExchange>> byCommand;
  // Runs parallel to byCommand: counts[i] belongs to byCommand[i], so both must grow together.
  std::vector<int> counts;
  for (const TracedExchange& exchange : timeline.exchanges) {
    total += exchange.tookMs;
    pauses += exchange.pausesMs;
    // Compares the time beyond the pauses, not the whole time: 20 ms with 10 ms of pauses (10
    // over) beats 40 ms with 35 ms of pauses (5 over). On a tie the earlier exchange stays.
    if (!slowest || exchange.tookMs - exchange.pausesMs > slowest->tookMs - slowest->pausesMs) slowest = &exchange;
    auto it = std::ranges::find_if(byCommand, [&](const auto& entry) { return entry.first == exchange.command; });
    if (it == byCommand.end()) {
      // A copy of the command's first exchange serves as the running sum. Only tookMs and pausesMs
      // are added to later; its other fields still describe that first exchange.
      byCommand.push_back({exchange.command, exchange});
      counts.push_back(1);
    } else {
      it->second.tookMs += exchange.tookMs;
      it->second.pausesMs += exchange.pausesMs;
      ++counts[static_cast<std::size_t>(it - byCommand.begin())];
    }
  }
  for (std::size_t i = 0; i < byCommand.size(); ++i) {
    const auto& [code, sum] = byCommand[i];
    // Two exchanges of 12.0 and 13.5 ms with 10 ms of pauses each read "x2: 25.5 ms against 20
    // ms".
    check.details.push_back(CommandLabel(code) + " x" + std::to_string(counts[i]) + ": " + Millis(sum.tookMs) +
                            " against " + std::to_string(sum.pausesMs) + " ms of the protocol's pauses");
  }
  if (slowest) {
    check.details.push_back("slowest beyond its pauses: " + CommandLabel(slowest->command) + " at " +
                            Millis(slowest->startMs) + ", " + Millis(slowest->tookMs) + " against " +
                            std::to_string(slowest->pausesMs) + " ms");
  }
  // The read's one write, game mode on, is acknowledged on the event interface.
  const auto gameMode = std::ranges::find_if(
      timeline.exchanges, [](const TracedExchange& e) { return e.command == command::kSetGameMode; });
  std::optional<double> ackAfter;
  if (gameMode != timeline.exchanges.end()) {
    for (const TracedEvent& event : timeline.events) {
      // An acknowledgement from before the command was sent belongs to something else. With the
      // command at 100 ms and acknowledgements at 90 and 112 ms, the second one counts and
      // ackAfter is 12 ms.
      if (event.IsAcknowledgement() && event.atMs >= gameMode->startMs) {
        ackAfter = event.atMs - gameMode->startMs;
        break;
      }
    }
  }
  check.details.push_back(facts.trace.empty() ? "trace: not written (" + facts.traceProblem + ")"
                                              : "trace: " + facts.trace);
  // The last exchange recorded tells where the read stopped; an empty timeline has no last element
  // and needs its own wording.
  if (!facts.readWhole) {
    const std::string where = timeline.exchanges.empty()
                                  ? std::string("before its first command")
                                  : "at " + CommandLabel(timeline.exchanges.back().command) + ", exchange " +
                                        std::to_string(timeline.exchanges.size());
    Fail(check, "the configuration could not be read: the keyboard stopped answering " + where, kReportIt);
  } else {
    check.summary = "firmware " + Version(facts.version.major, facts.version.minor) + "; configuration read in " +
                    std::to_string(timeline.exchanges.size()) + " exchanges, " + Millis(total) +
                    " (the protocol's pauses: " + std::to_string(pauses) + " ms)";
    // Old firmware is a detail and not a failure, because the configuration was read all the same.
    if (NeedsFirmwareUpdate(facts.version, facts.expected)) {
      check.details.push_back(
          "firmware " + Version(facts.version.major, facts.version.minor) + " is older than this release expects (" +
          Version(facts.expected.major, facts.expected.minor) + "); " + kUpdateProgramName + " updates it");
    }
  }
  // Tested before the acknowledgement: with the event interface closed none could arrive, so its
  // absence would say nothing about the keyboard. After a failed read this becomes an "also:"
  // line.
  if (!facts.eventOpened) {
    Fail(check, "the event interface is not open: no write to the keyboard could be confirmed",
         std::string("unplug the keyboard and plug it in again; if it stays, ") + kReportIt);
  } else if (!ackAfter) {
    Fail(check,
         "the keyboard did not acknowledge the game-mode command on the event interface: writes would never be "
         "confirmed",
         kReportIt);
  } else {
    check.details.push_back("the game-mode command was acknowledged on the event interface after " + Millis(*ackAfter));
    // Added only to a passing summary; after a failure the summary holds the failure's text and
    // must stay as it is.
    if (check.mark == CheckMark::Passed) check.summary += "; both interfaces answered";
  }
  if (!facts.simulatedSaved) {
    Fail(check, "the simulated keyboard's file could not be written", "give --sim a file in a folder you may write");
  }
  return check;
}

// Judges the inspected files in a fixed order: keymap, macro library, profiles, then traces of
// interrupted work. Files that do not exist yet are normal in a new folder and only noted.
// lockHeld tells whether the folder was locked against other writers during the inspection.
DoctorCheck CheckDataFiles(const DataFilesInspection& files, bool lockHeld) {
  DoctorCheck check{"data files"};
  const std::string readKeyboard = "run `velmora-cli read` to take the keyboard's configuration again";
  auto unreadable = [&](const DataFileState& state) {
    Fail(check, "cannot read " + state.problem, "make it a readable file or move it away, then run the check again");
  };

  // Two levels: first whether the file could be read at all, and only then what its content
  // amounts to, since files.stored has a meaning only for a file that was read.
  switch (files.keymap.status) {
    case FileReadStatus::Missing:
      check.details.push_back(std::string(kKeymapFileName) +
                              ": not there yet (`velmora-cli read` stores the keyboard's "
                              "configuration)");
      break;
    case FileReadStatus::Unreadable:
      unreadable(files.keymap);
      break;
    case FileReadStatus::Read:
      switch (files.stored) {
        // A file shorter than kKeymapFileSize can still count as whole when only its key
        // assignments are cut; it passes, with the sizes in the detail.
        case StoredConfiguration::Whole:
          check.details.push_back(std::string(kKeymapFileName) + ": a whole configuration" +
                                  (files.keymap.size < kKeymapFileSize
                                       ? " (its key assignments are cut short at " + std::to_string(files.keymap.size) +
                                             " of " + std::to_string(kKeymapFileSize) +
                                             " bytes; the next save writes them whole)"
                                       : ""));
          break;
        case StoredConfiguration::Partial:
          Fail(check,
               std::string(kKeymapFileName) + " is cut short (" + std::to_string(files.keymap.size) + " of " +
                   std::to_string(kKeymapFileSize) + " bytes)",
               readKeyboard);
          break;
        case StoredConfiguration::None:
          Fail(check, std::string(kKeymapFileName) + " holds no configuration (all zero)", readKeyboard);
          break;
        case StoredConfiguration::Damaged:
          Fail(check, std::string(kKeymapFileName) + " holds no configuration the keyboard could hold (damaged)",
               readKeyboard);
          break;
      }
      break;
  }

  switch (files.macros.status) {
    case FileReadStatus::Missing:
      check.details.push_back(std::string(kMacroFileName) + ": not there yet (written with the first macro)");
      break;
    case FileReadStatus::Unreadable:
      unreadable(files.macros);
      break;
    case FileReadStatus::Read:
      // Too short fails, because macros past the end are lost to the reader. Too long passes with
      // a note, because the library part is complete.
      if (files.macros.size < library_layout::kSize) {
        Fail(check,
             std::string(kMacroFileName) + " is cut short (" + std::to_string(files.macros.size) + " of " +
                 std::to_string(library_layout::kSize) + " bytes): the macros past its end are empty",
             "check the macros with `velmora-cli macro list`; the next macro change writes the file whole");
      } else {
        check.details.push_back(std::string(kMacroFileName) + ": whole" +
                                (files.macrosWhole ? "" : " (longer than a macro library: the rest is not read)"));
      }
      break;
  }

  // Each profile is judged alone, so one bad file does not keep the rest from being listed. An
  // all-zero profile passes, as it loads as the factory configuration.
  for (const ProfileFileState& profile : files.profiles) {
    const std::string name = PathToUtf8(profile.file.filename());
    if (profile.read.status == FileReadStatus::Unreadable) {
      unreadable(profile.read);
    } else if (profile.content == ImageContent::NotAConfiguration) {
      Fail(check, "the profile file " + PathToUtf8(profile.file) + " holds no configuration; loading it is refused",
           "save a configuration over it (`velmora-cli profile save NAME`) or delete it (`velmora-cli profile delete "
           "NAME`)");
    } else {
      check.details.push_back("profile " + name + ": " +
                              (profile.content == ImageContent::Blank ? "all zero (loads as the factory configuration)"
                                                                      : "a configuration"));
    }
  }

  // Each file may look whole by itself and the two still disagree, so this is tested apart from
  // their contents.
  if (files.macroCommitCutShort) {
    Fail(check, "a macro change was cut short: MacroDefine.bin and keymap.bin may not agree on the macros",
         "run `velmora-cli read`, which finishes it");
  }
  // Leftovers do not fail the check: the next command that writes the folder clears them away.
  for (const auto& leftover : files.leftovers) {
    check.details.push_back("leftover of a killed save: " + PathToUtf8(leftover) +
                            " (the next command that writes the folder removes it)");
  }
  if (!lockHeld)
    check.details.push_back("looked at while another program held the folder: a save may have been under way");
  // The summary counts every profile found and is written only if nothing failed: one gives "1
  // profile", none gives "0 profiles".
  if (check.mark == CheckMark::Passed) {
    check.summary = "present ones whole and readable; " + std::to_string(files.profiles.size()) + " profile" +
                    (files.profiles.size() == 1 ? "" : "s");
  }
  return check;
}

// Describes what the window could do in this session. It never fails: a place without a window is
// marked skipped, since the command line works there too.
DoctorCheck CheckDesktop(const DesktopSession& session) {
  DoctorCheck check{"desktop"};
  const std::string evidence = session.evidence.empty() ? "" : " (" + session.evidence + ")";
  switch (session.system) {
    case WindowSystem::X11:
      check.summary = "X11" + evidence + ": key capture grabs the whole keyboard, desktop shortcuts included";
      break;
    case WindowSystem::Wayland:
      check.summary = "Wayland" + evidence +
                      ": key capture takes the keys typed into the window; desktop shortcuts (Alt+Tab, Super) act "
                      "as usual and cannot be captured there (use an X11 session or `velmora-cli assign` for them)";
      break;
    // This case and the next return early, so the notification-area line below is added only where
    // a window can open.
    case WindowSystem::NoDisplay:
      check.mark = CheckMark::Skipped;
      check.summary = "no desktop session here" + evidence + ": the window cannot open, velmora-cli works without it";
      return check;
    case WindowSystem::Windows:
      check.mark = CheckMark::Skipped;
      check.summary = "there is no window for Windows yet; velmora-cli works without it";
      return check;
  }
  check.details.push_back(
      "\u2013 notification area: not known without the window's toolkit (the desktop tells only the window, at "
      "start); without one the window stays open instead of waiting in the notification area");
  return check;
}

}  // namespace velmora::cli

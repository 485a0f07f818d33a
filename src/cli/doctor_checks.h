#pragma once
// The six checks of `velmora-cli doctor`, each from facts gathered beforehand (doctor_command.cpp
// gathers them from the system, the tests give their own), so that what a check concludes and
// what it tells the user to do is one function per check.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "cli/desktop_session.h"
#include "cli/doctor_report.h"
#include "core/device/device_node.h"
#include "core/device/hid_device.h"
#include "core/device/trace_timeline.h"
#include "core/device/udev_rule_files.h"
#include "core/model/data_files_check.h"
#include "core/model/device_image.h"
#include "core/model/folder_lock.h"
#include "core/model/program_folders.h"

namespace velmora::cli {

// 1. The program and its folders.
struct ProgramFacts {
  std::string version;
  std::string build;
  ProgramFolders folders;
  bool skinPresent = false;
  bool versionFilePresent = false;
  bool dataWritable = false;
  FolderLock::Status lock = FolderLock::Status::Held;  // Held: this run could take it (shared)
  std::string lockProblem;                             // for InUse: who holds it
};
DoctorCheck CheckProgram(const ProgramFacts& facts);

// 2. The keyboard's interfaces on the bus, as discovery sees them.
struct SeenInterface {
  std::string path;
  int interfaceNumber = -1;
  std::vector<std::pair<std::uint16_t, std::uint16_t>> collections{};  // usage page, usage
  bool fromDescriptor = false;  // parsed from its report descriptor (else from the system's list)
};
struct KeyboardOnBus {
  std::vector<SeenInterface> interfaces;
  std::optional<std::string> configuration;  // the paths discovery picks
  std::optional<std::string> event;
  bool Found() const { return !interfaces.empty(); }
};
KeyboardOnBus FindKeyboardOnBus(std::span<const HidInterfaceInfo> interfaces);
DoctorCheck CheckKeyboard(const KeyboardOnBus& bus);

// 3. Whether the two interfaces open, and on Linux who may open their nodes and the udev rule.
struct InterfaceAccess {
  std::string role;  // "configuration interface", "event interface"
  std::string path;
  DeviceNodeAccess node{};
  bool opened = false;
};
struct AccessFacts {
  std::vector<InterfaceAccess> interfaces;  // the ones discovery picked
  bool systemHasUdev = false;
  std::vector<UdevRuleFile> udevRules;
};
DoctorCheck CheckAccess(const AccessFacts& facts);

// 4. The read with --read.
struct LinkFacts {
  bool asked = false;  // --read
  bool configurationOpened = false;
  bool eventOpened = false;
  bool readWhole = false;
  DeviceVersion version;
  ExpectedVersion expected;
  TraceTimeline timeline;
  std::string trace;           // the trace file's path, empty when it could not be written
  std::string traceProblem;    // why not
  bool simulatedSaved = true;  // the simulated keyboard's file was written back
};
DoctorCheck CheckLink(const LinkFacts& facts);

// 5. The data files. `lockHeld`: they were looked at with the folder's lock held.
DoctorCheck CheckDataFiles(const DataFilesInspection& files, bool lockHeld);

// 6. Where the window would run.
DoctorCheck CheckDesktop(const DesktopSession& session);

}  // namespace velmora::cli

// Writes the seed corpora of the fuzz targets: real files made by the program's own code (a
// fresh keymap.bin, one with assignments of every kind, a library with a few macros, VER.bin, the
// keyboard's report descriptors, a simulated keyboard's file with the requests of a read and a
// write, event reports as the keyboard sends them, command lines from the manual).
// Usage: velmora_fuzz_seeds CORPUS_DIR   (one folder per target is written inside it)
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/device/discovery.h"
#include "core/device/feature_report.h"
#include "core/keymap/assignment.h"
#include "core/keymap/key_name_table.h"
#include "core/macro/macro_list.h"
#include "core/macro/macro_recorder.h"
#include "core/macro/macro_slots.h"
#include "core/model/data_files.h"
#include "core/sim/sim_memory_file.h"
#include "core/sim/simulated_keyboard.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Set once by main before the first Write, which builds its paths on it.
fs::path corpus;

// Replaces a seed of the same name, so the tool can be run again over an existing corpus. A write
// that fails ends the whole program with status 1, so callers need no check.
void Write(const std::string& target, const std::string& name, std::span<const std::uint8_t> bytes) {
  const fs::path folder = corpus / target;
  fs::create_directories(folder);
  std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) {
    std::fprintf(stderr, "velmora_fuzz_seeds: cannot write %s\n", (folder / name).c_str());
    std::exit(1);
  }
}

// A file that cannot be opened gives an empty result, not an error.
Bytes ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The image comes first and the raw memory of the action table follows with nothing between them.
// DataFiles relies on this order when it cuts the image off the front.
Bytes KeymapBytes(const Configuration& config) {
  Bytes bytes(config.image.bytes.begin(), config.image.bytes.end());
  const auto* table = reinterpret_cast<const std::uint8_t*>(config.table.data());
  bytes.insert(bytes.end(), table, table + sizeof(KeyActionTable));
  return bytes;
}

// A macro recorded as the recorder records it: (vk, release, ms since the previous event).
void RecordMacro(MacroLibrary& library, const KeyNameTable& names, std::u16string_view name, std::uint16_t loops,
                 std::initializer_list<std::tuple<std::uint8_t, bool, int>> events) {
  // If the library gives no position for a new macro, the function returns without recording
  // anything.
  const auto position = NewMacro(library);
  if (!position) return;
  // The position returned by the rename is the one used from here on, not the one NewMacro gave.
  const std::size_t at = RenameMacro(library, *position, name).position;
  StepBuffers steps;
  MacroRecorder recorder;
  recorder.Start(steps);
  recorder.SetRecordDelays(true);
  // This clock is made up: it starts at zero and moves only by the listed gaps, so real time has
  // no influence on the seeds. The four events of "Copy" have gaps 0, 40, 60 and 30 and are fed at
  // 0, 40, 100 and 130 ms.
  std::chrono::steady_clock::time_point now{};
  for (const auto& [vk, release, ms] : events) {
    now += std::chrono::milliseconds(ms);
    recorder.Feed(steps, names, {vk, release, now});
  }
  MacroRecordRef record = library.Record(at);
  record.StoreSteps(steps);
  record.SetRecordDelays(true);
  record.SetLoopCount(loops);
}

// Writes the macro library seeds, then the keymap seeds, then the version seeds. The library has
// to be filled first because the macro slots and the macro assignment draw on it. The work folder
// is where the assigned keymap is picked up at the end.
void DataFiles(const fs::path& work) {
  const KeyNameTable names = BuildKeyNameTable();
  auto library = std::make_unique<MacroLibrary>();
  RecordMacro(*library, names, u"Copy", 1, {{0xA2, false, 0}, {'C', false, 40}, {'C', true, 60}, {0xA2, true, 30}});
  RecordMacro(*library, names, u"宏指令_001", 3, {{'A', false, 0}, {'A', true, 500}, {0xF0, false, 2000}, {0xF0, true, 9}});
  RecordMacro(*library, names, u"long pause", 999, {{'Q', false, 0}, {'Q', true, 60000}});
  const Bytes macroFile(library->bytes.begin(), library->bytes.end());
  Write("macro_file", "three_macros.bin", macroFile);
  // A prefix of the full library, which gives the loader a file that ends after its first record.
  Write("macro_file", "one_record.bin", std::span(macroFile).first(library_layout::kRecordSize));

  // keymap.bin: fresh from the factory state, and after one assignment of every kind.
  auto config = std::make_unique<Configuration>();
  const FactoryState factory = FactoryConfiguration();
  config->image = factory.image;
  config->table = factory.table;
  // Copied before the macro slots and the assignments change config, so both seeds cut from it
  // keep the factory content.
  const Bytes fresh = KeymapBytes(*config);
  Write("keymap", "fresh_keymap.bin", fresh);
  Write("keymap", "image_only_profile.bin", std::span(fresh).first(image_layout::kSize));
  RebuildMacroSlots(*library, config->image);
  // Every call works on the same config, so the assignments to keys 1 to 8 add up and the last
  // saved file can hold all of them. The fill callback sets just the fields its choice needs; the
  // others keep the request's defaults.
  const auto assign = [&](std::size_t key, AssignmentChoice choice, auto&& fill) {
    AssignmentRequest request;
    request.choice = choice;
    fill(request);
    ApplyAssignment(*config, *library, names, key, request, work);
  };
  assign(1, AssignmentChoice::SingleKey, [](AssignmentRequest& r) { r.capturedKeys[0] = 'B'; r.count = 1; });
  assign(2, AssignmentChoice::Combination, [](AssignmentRequest& r) {
    r.capturedKeys = {0xA2, 0xA0, 'Z'};
    r.count = 3;
  });
  // An index into the library filled above, so at least two macros must have been recorded.
  assign(3, AssignmentChoice::Macro, [](AssignmentRequest& r) { r.macroIndex = 1; });
  assign(4, AssignmentChoice::BasicFunction, [](AssignmentRequest& r) { r.functionName = u"上一曲"; });
  assign(5, AssignmentChoice::PlaySound, [](AssignmentRequest& r) { r.path = u"/home/user/音乐/a.mp3"; });
  assign(6, AssignmentChoice::StartProgram, [](AssignmentRequest& r) { r.path = u"/usr/bin/xterm"; });
  assign(7, AssignmentChoice::OpenFolder, [](AssignmentRequest& r) { r.path = u"/tmp"; });
  assign(8, AssignmentChoice::NoFunction, [](AssignmentRequest& r) { r.enabled = false; });
  // Read back from the work folder instead of being built with KeymapBytes, so the seed is the
  // file as the assignment code saved it. This must stay after the last assign and before main
  // removes the folder.
  Write("keymap", "assigned_keymap.bin", ReadWhole(work / kKeymapFileName));

  const char version[12] = {'V', 'e', 'r', ':', 'V', '1', '.', '9', 0, 0, 0, 0};
  Write("version_file", "VER.bin", Bytes(version, version + 12));
  // Stops after six of the twelve bytes, inside the version text: "Ver:V1".
  Write("version_file", "short.bin", Bytes(version, version + 6));
}

void Descriptors() {
  sim::SimulatedKeyboard keyboard;
  for (const HidInterfaceInfo& info : keyboard.Enumerate()) {
    // Every interface other than the event one gets the same file name, so a second such interface
    // would replace the first one's seed.
    const bool events = info.interfaceNumber == sim::SimulatedKeyboard::kEventInterface;
    const std::string name = events ? "event" : "configuration";
    Write("report_descriptor", name + "_interface.bin", info.reportDescriptor);
  }
  // The boot keyboard of the HID class definition (appendix B.1), as most keyboards report it.
  const Bytes bootKeyboard = {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7, 0x15,
                              0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x08, 0x81, 0x02, 0x95, 0x01, 0x75, 0x08,
                              0x81, 0x01, 0x95, 0x05, 0x75, 0x01, 0x05, 0x08, 0x19, 0x01, 0x29, 0x05, 0x91,
                              0x02, 0x95, 0x01, 0x75, 0x03, 0x91, 0x01, 0x95, 0x06, 0x75, 0x08, 0x15, 0x00,
                              0x25, 0x65, 0x05, 0x07, 0x19, 0x00, 0x29, 0x65, 0x81, 0x00, 0xC0};
  // This descriptor has no report id item (0x85), unlike the next one, which sets an id inside a
  // push and pop pair.
  Write("report_descriptor", "boot_keyboard.bin", bootKeyboard);
  // Push and pop around a report id, and a long item.
  Write("report_descriptor", "push_pop_long_item.bin",
        Bytes{0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0xA4, 0x85, 0x09, 0xB4, 0x85, 0x04, 0x95, 0x03, 0x81,
              0x02, 0xFE, 0x02, 0x10, 0xAA, 0xBB, 0xC0});
}

// A session is a two-byte length, the memory file, a length byte with that many bytes of fault
// text, and then the actions. The read and write sessions extend the same fault-free prefix; the
// faulty one replays the write actions behind its own fault text.
void SimulatedKeyboardSessions() {
  const auto memoryFile = sim::EncodeMemory(sim::FactoryMemory());
  // Low byte first: a size of 0x1234 is stored as 0x34, 0x12. Two bytes can describe at most 65535
  // bytes of memory file.
  Bytes start = {static_cast<std::uint8_t>(memoryFile.size() & 0xFF),
                 static_cast<std::uint8_t>(memoryFile.size() >> 8)};
  start.insert(start.end(), memoryFile.begin(), memoryFile.end());
  // Copied before the zero fault length is added, so that it can take a length and text of its
  // own.
  Bytes faulty = start;
  start.push_back(0);  // no faults

  // Action bytes: 1 request, 2 get, 3 write, 4 read, 6 read an event.
  const auto request = [](Bytes& out, std::uint8_t code, std::array<std::uint8_t, 6> params = {}) {
    // MakeRequest builds the complete report, but the seed keeps only the bytes in front of the
    // checksum.
    const FeatureReport r = MakeRequest(code, params);
    out.push_back(1);
    out.insert(out.end(), r.begin(), r.begin() + feature_layout::kChecksum);
  };
  Bytes read = start;
  for (std::uint8_t code : {command::kGetFirmwareVersion, command::kGetReportRate, command::kGetResponseTime,
                            command::kGetLighting, command::kGetGameMode}) {
    request(read, code);
    // Each of these requests is followed by its own get, before the next request goes out.
    read.push_back(2);
  }
  request(read, command::kGetKeyTable);
  // Adds action 4 once per block, so the number of reads matches the size of the key table. The
  // macro slot below does the same with its own block count.
  read.insert(read.end(), kKeyTableBlocks, 4);
  request(read, command::kGetKeyEnableMask);
  read.push_back(4);
  request(read, command::kGetMacroSlot, {0, 5});
  read.insert(read.end(), kMacroSlotBlocks, 4);
  Write("sim_keyboard", "read_all.bin", read);

  Bytes write = start;
  request(write, command::kSetLighting, {1, 3, 5, 0, 0, 2});
  write.push_back(6);
  // The block count in the third parameter must agree with the number of write actions the loop
  // adds.
  request(write, command::kSetKeyTable, {0, 0, kKeyTableBlocks});
  for (std::size_t b = 0; b < kKeyTableBlocks; ++b) {
    write.push_back(3);
    // Each block is filled with its own index, so block 2 is all twos and blocks can be told apart
    // by content.
    write.insert(write.end(), kBulkPayloadSize, static_cast<std::uint8_t>(b));
  }
  write.push_back(6);
  request(write, command::kSetMacroSlot, {0, 2, kMacroSlotBlocks});
  for (std::size_t b = 0; b < kMacroSlotBlocks; ++b) {
    write.push_back(3);
    write.insert(write.end(), kBulkPayloadSize, 0x41);
  }
  write.insert(write.end(), {6, 7, 20, 6, 8});
  request(write, command::kFactoryReset, {kFactoryResetParam});
  write.push_back(6);
  Write("sim_keyboard", "write_and_reset.bin", write);

  // The same writes with faults: a key event before each acknowledgement, short event reports,
  // a garbled request, and the keyboard pulled out during the key table.
  const std::string_view faults = "event-before-ack=65,event-length=3,garble=1,unplug-after=4";
  // The length has a single byte, so the fault text may be at most 255 characters; this one has
  // 58.
  faulty.push_back(static_cast<std::uint8_t>(faults.size()));
  faulty.insert(faulty.end(), faults.begin(), faults.end());
  // write began as a copy of start, so skipping start.size() bytes lands on its first action.
  // start must therefore not change once write has been copied from it.
  faulty.insert(faulty.end(), write.begin() + static_cast<std::ptrdiff_t>(start.size()), write.end());
  Write("sim_keyboard", "faulty_writes.bin", faulty);
}

// After the first byte, each read is a length and that many bytes. In the first seed, 4, 4, 4, 0,
// 0 is a four-byte report 4, 4, 0, 0, while a length of 0 is a timeout and 0xFF a failed read. The
// seed goes on after the failure with a two-byte report, which tests that the listener keeps
// reading.
void EventReports() {
  // First byte 1: reports picked by the event collection's ids (hidraw); 0: every report.
  Write("listener_events", "ack_and_key_hidraw.bin",
        Bytes{1, 4, 4, 4, 0, 0, 4, 4, 0, 0x41, 0, 3, 1, 0, 0, 0, 4, 4, 4, 0x42, 0, 0xFF, 2, 4, 4});
  // The end, 1, 4, 0, is a one-byte report, too short to have a kind byte, and then a timeout.
  Write("listener_events", "every_report.bin", Bytes{0, 4, 4, 4, 0, 0, 3, 4, 0, 0x43, 1, 4, 0});
}

// Joins each command line with NUL bytes, the separator the command line target splits on. The
// files are numbered by position, line_0.bin to line_12.bin, so a line inserted in the middle
// renames those after it.
void CommandLines() {
  const std::vector<std::vector<std::string_view>> lines = {
      {"show", "--json"},
      {"--home", "/tmp/velmora-home", "--sim", "/tmp/kb.sim", "read"},
      {"--trace=/tmp/trace.log", "apply"},
      {"set", "effect=3", "speed=9", "brightness=50", "direction=top", "gamemode=on", "winlock=off", "response=1",
       "rate=3"},
      {"assign", "A", "combo", "LCtrl", "LShift", "Z"},
      {"assign", "12", "sound", "/home/user/a.mp3", "--disable"},
      {"assign", "Esc", "function", "上一曲"},
      {"assign", "F1", "macro", "0"},
      {"macro", "add", "Copy", "--loop", "3", "dn:LCtrl", "dn:C", "delay:50", "up:C", "up:LCtrl"},
      {"macro", "rename", "宏指令_001", "Paste"},
      {"profile", "load", "Profile_1", "--import", "/tmp/p.bin"},
      {"profile", "rename", "Profile_1", "游戏"},
      {"--version"},
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Bytes bytes;
    for (std::string_view arg : lines[i]) {
      // The separator goes between arguments only: show and --json give 4 + 1 + 6 = 11 bytes. A
      // NUL at the end would be split into an extra empty argument. The test looks at the bytes so
      // far, so an empty first argument would get no separator.
      if (!bytes.empty()) bytes.push_back(0);
      bytes.insert(bytes.end(), arg.begin(), arg.end());
    }
    Write("cli_arguments", "line_" + std::to_string(i) + ".bin", bytes);
  }
}

}  // namespace

// Returns 2 for a wrong argument count and 1 when no work folder can be made. The work folder
// serves DataFiles alone and is removed as soon as that returns.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velmora_fuzz_seeds CORPUS_DIR\n");
    return 2;
  }
  corpus = argv[1];
  char pattern[] = "/tmp/velmora-seeds.XXXXXX";
  // The array must be writable, since mkdtemp puts the real name into it; the calls below use it
  // as the path.
  if (mkdtemp(pattern) == nullptr) return 1;
  DataFiles(pattern);
  fs::remove_all(pattern);
  Descriptors();
  SimulatedKeyboardSessions();
  EventReports();
  CommandLines();
  return 0;
}

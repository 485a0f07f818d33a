/*
 * Keeps the commands in one constant table that ties each name to its usage line, help summary,
 * runner and argument check. FindCommand searches it by name, and UsageOf builds on that to give
 * the runners the usage text for their error messages. The table lives as long as the program, so
 * the spans, pointers and views handed out stay valid.
 */
#include "cli/command_table.h"

#include <array>

#include "cli/help_text.h"

namespace velmora::cli {

namespace {

// The array size must follow the number of rows: too many rows do not compile, while too few leave
// an empty entry with null function pointers. A row that omits the last field gets false for
// locksDataFolderItself. Each usage text repeats the command's name, because BadArgument prints
// only "velmora-cli" in front of it.
constexpr std::array<CommandSpec, 9> kCommands = {{
    {"read", "read", "read the keyboard's whole configuration into keymap.bin", RunRead, CheckReadArguments},
    {"apply", "apply", "send what differs between keymap.bin and the keyboard", RunApply, CheckApplyArguments},
    {"reset", "reset", "restore the keyboard's factory settings and reset the key assignments", RunReset,
     CheckResetArguments},
    {"show", "show [--json]", "print the settings, every key and the macros", RunShow, CheckShowArguments},
    {"set", "set NAME=VALUE...",
     "change settings: effect=1..6 speed=0..9 brightness=0..50 direction=left|right|top|bottom\n"
     "      gamemode=on|off winlock=on|off response=1..10 rate=0..3",
     RunSet, CheckSetArguments},
    {"assign",
     "assign KEY CHOICE [ARGS...] [--disable]",
     "assign a key; KEY is 0..107 or a label (Esc, F1, LCtrl, ...); CHOICE is one of\n"
     "      key VK | combo VK [VK [VK]] | macro INDEX | function NAME | sound PATH |\n"
     "      program PATH | file PATH | folder PATH | none | default\n"
     "      VK is a virtual-key code (48..57 for the digits) or a key name (A, LCtrl, F5, ...);\n"
     "      program takes a program: a file with the execute bit (on Windows an .exe file)",
     RunAssign, CheckAssignArguments},
    {"macro",
     "macro list | show NAME|INDEX | add [NAME] [--loop N] STEP... | delete NAME|INDEX | rename OLD NEW",
     "edit the macro library; STEP is dn:VK, up:VK or delay:MS (in any case); a macro whose name\n"
     "      is NAME|INDEX exactly is taken first, otherwise a number is the macro's index; keys that\n"
     "      play a macro follow it when the list's order changes, and a key whose macro is deleted\n"
     "      gets its own code back (apply sends it)",
     RunMacro, CheckMacroArguments},
    {"profile",
     "profile list | new | copy NAME | save NAME [--export FILE] | load NAME [--import FILE] | "
     "delete NAME | rename OLD NEW",
     "manage the profiles in Configure/; only a file holding a configuration loads (an all-zero\n"
     "      one as the factory configuration); --export never replaces the program's own files",
     RunProfile, CheckProfileArguments},
    {"doctor", "doctor [--read] [--json]",
     "check the program, the keyboard, access to it, the data files and the desktop, and say\n"
     "      what to do about each problem; --read also reads the keyboard, writing a timed trace\n"
     "      (doctor-trace.txt in the data folder, or --trace FILE); attach both to a bug report",
     RunDoctor, CheckDoctorArguments, true},
}};

}  // namespace

std::span<const CommandSpec> Commands() { return kCommands; }

const CommandSpec* FindCommand(std::string_view name) {
  for (const CommandSpec& spec : kCommands) {
    // The match is exact and case-sensitive: "show" is found, "Show" gives nullptr.
    if (spec.name == name) return &spec;
  }
  return nullptr;
}

// Unpacks the error for the overload that takes usage and message separately, which does the
// printing.
int BadArgument(const Console& io, const ArgumentError& error) { return BadArgument(io, error.usage, error.message); }

std::string_view UsageOf(std::string_view command) {
  const CommandSpec* spec = FindCommand(command);
  // An unknown name falls back to the global usage, so callers need no null check.
  return spec ? spec->usage : std::string_view(kGlobalUsage);
}

}  // namespace velmora::cli

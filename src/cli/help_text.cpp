/*
 * Writes the --help text: the global options, one entry for each command, then the exit statuses.
 * The commands and language codes are fetched at run time from Commands() and LanguageCodeList(),
 * while the options and statuses are literal text, so a change in ParseInvocation or exit_status.h
 * has to be repeated here by hand.
 */
#include "cli/help_text.h"

#include "cli/command_table.h"
#include "screens/text/texts.h"

namespace velmora::cli {

void PrintHelp(std::ostream& out) {
  // Descriptions start at column 16: the longest option, "--trace FILE", takes 12 characters with
  // two spaces on either side.
  out << "usage: velmora-cli " << kGlobalUsage << "\n\n"
      << "The Velmora keyboard configurator from the command line.\n\n"
      << "options:\n"
      << "  --home DIR    the data folder (keymap.bin, MacroDefine.bin, Configure/); by default\n"
      << "                the folder of velmora-cli when it runs from its build or unpacked\n"
      << "                folder and may write there, else $XDG_DATA_HOME/velmora\n"
      << "                (~/.local/share/velmora), created on first use\n"
      << "  --sim FILE    use a simulated keyboard whose memory is kept in FILE (created when\n"
      << "                missing, saved after the command) instead of a real one;\n"
      << "                VELMORA_SIM_FAULTS makes it misbehave (see velmora-cli(1))\n"
      << "  --trace FILE  append every exchange with the keyboard to FILE, one line each\n"
      << "                (doctor --read writes it anew, each line timed)\n"
      << "  --lang CODE   the language of the functions' names and of the windows' messages\n"
      << "                quoted (" << screens::LanguageCodeList() << "); by default the one in language.txt\n"
      << "                in the data folder, else the system's; a function may be named\n"
      << "                in any of them\n"
      << "  --help        this text\n"
      << "  --version     the program's version\n\n"
      << "commands (only read, apply, reset and doctor --read talk to the keyboard):\n";
  // The table's order is the order shown; a line break inside a summary would get no indent of its
  // own.
  for (const CommandSpec& spec : Commands()) {
    out << "  " << spec.usage << "\n      " << spec.summary << "\n";
  }
  // For doctor, 3 means that no interface was on the bus; a keyboard found but not opened never
  // gives 3 there.
  out << "\nexit status: 0 success, 1 failure, 2 bad argument, 3 keyboard not found (or found but\n"
      << "not accessible: the message says how to add the udev rule), 4 a write was not\n"
      << "acknowledged by the keyboard; doctor: 0 when no check failed, 3 when no keyboard was\n"
      << "found, 1 when another check failed\n"
      << "\nWhen something does not work, run `velmora-cli doctor --read` and attach its output and\n"
      << "the trace it names to a bug report.\n";
}

}  // namespace velmora::cli

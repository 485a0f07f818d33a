#pragma once
// What `velmora-cli doctor` found: one check per line, each with its mark, what it saw, and for a
// failed check the one thing to do; as text for a person or as JSON for a bug tracker.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace velmora::cli {

enum class CheckMark {
  Passed,   // ✓
  Failed,   // ✗: `todo` says what to do
  Skipped,  // –: not run or not knowable here; the summary says why
};

struct DoctorCheck {
  std::string name;  // "program", "keyboard", "access", "link", "data files", "desktop"
  CheckMark mark = CheckMark::Passed;
  std::string summary{};
  std::vector<std::string> details{};  // what was seen, one line each
  std::string todo{};                  // for Failed
};

struct DoctorReport {
  std::vector<DoctorCheck> checks;
  bool keyboardFound = false;        // some interface of the keyboard is on the bus
  std::optional<std::string> trace;  // the trace file written by --read
};

// 0 when every check passed or was skipped, 3 when no keyboard was found, else 1.
int DoctorStatus(const DoctorReport& report);

void PrintDoctorText(std::ostream& out, const DoctorReport& report);
void PrintDoctorJson(std::ostream& out, const DoctorReport& report);

}  // namespace velmora::cli

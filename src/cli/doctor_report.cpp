/*
 * Turns a finished DoctorReport into an exit status and into text or JSON. Both printers walk the
 * checks in the order RunDoctor pushed them and leave the report unchanged. The JSON carries the
 * status from the same DoctorStatus that RunDoctor returns, so the two agree; report.trace appears
 * in the JSON alone.
 */
#include "cli/doctor_report.h"

#include "cli/exit_status.h"
#include "cli/json_writer.h"

namespace velmora::cli {

namespace {

const char* MarkSymbol(CheckMark mark) {
  switch (mark) {
    case CheckMark::Passed:
      return "\u2713";
    case CheckMark::Failed:
      return "\u2717";
    case CheckMark::Skipped:
      // Goes on to the return below the switch, which also serves a value outside the enumerators,
      // so that every path returns a string.
      break;
  }
  return "\u2013";
}

const char* MarkWord(CheckMark mark) {
  switch (mark) {
    case CheckMark::Passed:
      return "ok";
    case CheckMark::Failed:
      return "failed";
    case CheckMark::Skipped:
      break;
  }
  return "skipped";
}

}  // namespace

int DoctorStatus(const DoctorReport& report) {
  // Tested before the marks: with no keyboard and a failed "data files" check the result is 3, not
  // 1.
  if (!report.keyboardFound) return kNoKeyboard;
  for (const DoctorCheck& check : report.checks) {
    if (check.mark == CheckMark::Failed) return kFailure;
  }
  return kSuccess;
}

void PrintDoctorText(std::ostream& out, const DoctorReport& report) {
  for (const DoctorCheck& check : report.checks) {
    out << MarkSymbol(check.mark) << " " << check.name << ": " << check.summary << "\n";
    for (const std::string& detail : check.details) out << "    " << detail << "\n";
    if (check.mark == CheckMark::Failed) out << "    \u2192 " << check.todo << "\n";
  }
}

void PrintDoctorJson(std::ostream& out, const DoctorReport& report) {
  JsonWriter json(out);
  json.BeginObject();
  json.Key("status"), json.Number(DoctorStatus(report));
  json.Key("checks");
  json.BeginArray();
  for (const DoctorCheck& check : report.checks) {
    json.BeginObject();
    json.Key("name"), json.String(check.name);
    json.Key("result"), json.String(MarkWord(check.mark));
    json.Key("summary"), json.String(check.summary);
    json.Key("details");
    json.BeginArray();
    for (const std::string& detail : check.details) json.String(detail);
    json.EndArray();
    // The comma operator makes key and value one statement, so the if guards both.
    if (check.mark == CheckMark::Failed) json.Key("todo"), json.String(check.todo);
    json.EndObject();
  }
  json.EndArray();
  if (report.trace) json.Key("trace"), json.String(*report.trace);
  json.EndObject();
  out << "\n";
}

}  // namespace velmora::cli

/*
 * Splits the command line into global options, a command and the command's own arguments, and
 * finds the executable's folder. ParseInvocation moves one index along the arguments, and
 * MatchValueOption advances it past each option it takes. The result starts as Bad and becomes Run
 * only at the end, so an error path just sets the message and returns.
 */
#include "cli/invocation.h"

#include <string_view>
#include <system_error>

#include "core/model/utf8_path.h"
#include "core/model/this_process.h"
#include "screens/text/texts.h"

namespace velmora::cli {

namespace fs = std::filesystem;

namespace {

// Matches "--name VALUE" and "--name=VALUE"; advances i past what it used.
enum class OptionMatch { No, Value, MissingValue };

// "--home /tmp" moves i by 2 and "--home=/tmp" by 1; without a match or a value, i stays put.
OptionMatch MatchValueOption(std::span<const std::string> args, std::size_t& i, std::string_view name,
                             std::string& value) {
  const std::string_view arg = args[i];
  if (arg == name) {
    if (i + 1 >= args.size() || args[i + 1].empty()) return OptionMatch::MissingValue;
    value = args[i + 1];
    i += 2;
    return OptionMatch::Value;
  }
  // The size test keeps the index in range, and the '=' test stops "--homes=x" from matching
  // "--home".
  if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
    value = std::string(arg.substr(name.size() + 1));
    if (value.empty()) return OptionMatch::MissingValue;
    i += 1;
    return OptionMatch::Value;
  }
  return OptionMatch::No;
}

}  // namespace

ParsedInvocation ParseInvocation(std::span<const std::string> args) {
  ParsedInvocation parsed;
  std::size_t i = 0;
  // Stops at the first argument that is not an option, so later options belong to the command; a
  // lone "-" counts as a command.
  while (i < args.size() && args[i].size() > 1 && args[i][0] == '-') {
    const std::string_view arg = args[i];
    // Ends the parsing at once: what follows is not checked, but an error before it has already
    // returned.
    if (arg == "--help" || arg == "-h") {
      parsed.kind = InvocationKind::Help;
      return parsed;
    }
    if (arg == "--version") {
      parsed.kind = InvocationKind::Version;
      return parsed;
    }
    std::string value;
    bool matched = false;
    // The number selects the field set below; a repeated option overwrites its earlier value.
    for (auto [name, target] :
         {std::pair<std::string_view, int>{"--home", 0}, {"--sim", 1}, {"--trace", 2}, {"--lang", 3}}) {
      const OptionMatch m = MatchValueOption(args, i, name, value);
      if (m == OptionMatch::No) continue;
      if (m == OptionMatch::MissingValue) {
        parsed.error = std::string(name) + " needs a value";
        return parsed;
      }
      if (target == 0) parsed.invocation.homeOption = PathFromUtf8(value);
      if (target == 1) parsed.invocation.simFile = PathFromUtf8(value);
      if (target == 2) parsed.invocation.traceFile = PathFromUtf8(value);
      if (target == 3) {
        if (!screens::HasLanguage(value)) {
          parsed.error = "unknown language '" + value + "' for --lang; give one of: " + screens::LanguageCodeList();
          return parsed;
        }
        parsed.invocation.language = value;
      }
      matched = true;
      break;
    }
    if (!matched) {
      parsed.error = "unknown option " + std::string(arg);
      return parsed;
    }
  }
  if (i >= args.size()) {
    parsed.error = "no command given";
    return parsed;
  }
  parsed.invocation.command = args[i];
  parsed.invocation.args.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
  parsed.kind = InvocationKind::Run;
  return parsed;
}

// Asks the system first, then resolves argv0 against the current folder, and last gives the
// current folder itself, which is an empty path if that fails too.
fs::path ExecutableFolder(const char* argv0) {
  std::error_code ec;
  if (const auto self = ThisExecutable()) return self->parent_path();
  if (argv0 != nullptr && *argv0 != '\0') {
    const fs::path given = fs::absolute(PathFromUtf8(argv0), ec);
    if (!ec) return given.parent_path();
  }
  return fs::current_path(ec);
}

}  // namespace velmora::cli

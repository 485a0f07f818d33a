/*
 * Turns requests to open a file, a folder, a program or a web page into ShellRequest values for
 * the executor given at construction. Each method checks its target first and returns false
 * without calling the executor when the check fails; otherwise the executor's answer is the
 * result. Paths and text become UTF-16 on the way, and program arguments are joined into one
 * quoted command line.
 */
#include "core/keymap/shell_launcher.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <system_error>

#include "core/model/utf16.h"
#include "core/model/utf8_path.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

constexpr std::u16string_view kOpen = u"open";

std::u16string Text(const fs::path& path) { return Utf8ToUtf16(PathToUtf8(path)); }

// The error_code overload reports a failed query as a file type that matches neither wanted kind,
// instead of throwing. Links are followed, so a link to a regular file counts as one.
bool Usable(const fs::path& path, fs::file_type wanted) {
  std::error_code ec;
  return !path.empty() && path.is_absolute() && fs::status(path, ec).type() == wanted;
}

// One argument in the quoting that CommandLineToArgvW undoes: inside quotes, backslashes are
// literal except before a quote, where each one is doubled and the quote escaped.
void AppendArgument(std::u16string& line, std::u16string_view arg) {
  // An empty argument has to take the quoted path: written bare, it would vanish from the line.
  if (!arg.empty() && arg.find_first_of(u" \t\n\v\"") == std::u16string_view::npos) {
    line += arg;
    return;
  }
  line += u'"';
  std::size_t backslashes = 0;
  for (const char16_t c : arg) {
    if (c == u'\\') {
      ++backslashes;
      continue;
    }
    // A run of backslashes is held back until the next character shows whether it must be doubled.
    // One backslash before a quote becomes three and then the quote; before a letter it stays one.
    line.append(c == u'"' ? backslashes * 2 + 1 : backslashes, u'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, u'\\');  // they stand before the closing quote
  line += u'"';
}

bool IsWebAddress(std::string_view url) {
  std::string lower(url.substr(0, std::min<std::size_t>(url.size(), 8)));
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::size_t hostStart = 0;
  if (lower.starts_with("https://")) {
    hostStart = 8;
  } else if (lower.starts_with("http://")) {
    hostStart = 7;
  } else {
    return false;
  }
  // A host, and nothing that the shell or a browser would take for more than one address.
  const std::string_view rest = url.substr(hostStart);
  const std::size_t hostEnd = rest.find_first_of("/?#");
  if (rest.substr(0, hostEnd).empty()) return false;
  return std::ranges::none_of(url, [](unsigned char c) { return c <= 0x20 || c == 0x7F || c == '"'; });
}

}  // namespace

std::u16string WindowsCommandLine(const std::vector<std::string>& arguments) {
  std::u16string line;
  for (const std::string& argument : arguments) {
    // Testing the line instead of an index works because even an empty first argument has written
    // two quotes.
    if (!line.empty()) line += u' ';
    AppendArgument(line, Utf8ToUtf16(argument));
  }
  return line;
}

ShellLauncher::ShellLauncher(ShellExecutor execute) : execute_(std::move(execute)) {}

bool ShellLauncher::OpenFile(const fs::path& file) {
  if (!Usable(file, fs::file_type::regular)) return false;
  return execute_({std::u16string(kOpen), Text(file), {}, Text(file.parent_path())});
}

bool ShellLauncher::OpenFolder(const fs::path& folder) {
  if (!Usable(folder, fs::file_type::directory)) return false;
  return execute_({std::u16string(kOpen), Text(folder), {}, {}});
}

bool ShellLauncher::StartProgram(const fs::path& program, const std::vector<std::string>& arguments,
                                 const fs::path& workingFolder) {
  if (!Usable(program, fs::file_type::regular)) return false;
  return execute_({std::u16string(kOpen), Text(program), WindowsCommandLine(arguments), Text(workingFolder)});
}

bool ShellLauncher::OpenUrl(const std::string& url) {
  if (!IsWebAddress(url)) return false;
  return execute_({std::u16string(kOpen), Utf8ToUtf16(url), {}, {}});
}

}  // namespace velmora

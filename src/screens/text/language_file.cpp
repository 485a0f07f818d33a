/*
 * Reads a language file of "key = text" lines into a table and fills the named placeholders in
 * such texts. ParseLanguageFile goes line by line, and a bad line adds a numbered error and is
 * skipped, so one pass reports the problems of the whole file. PlaceholdersOf and FillPlaceholders
 * find braces with the same scan, but only the former restricts what counts as a name.
 */
#include "screens/text/language_file.h"

#include <algorithm>

namespace velmora::screens {

namespace {

constexpr std::string_view kSpaces = " \t";

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kSpaces);
  if (first == std::string_view::npos) return {};
  // The early return guarantees a character to find here. For "  a b " first is 2 and the last is
  // 4, giving length 3.
  return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

bool IsKey(std::string_view key) {
  return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
  });
}

bool IsPlaceholderName(std::string_view name) {
  return !name.empty() &&
         std::all_of(name.begin(), name.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; });
}

// The text with its escapes replaced; empty with `error` set when one is unknown.
std::string Unescape(std::string_view raw, std::string& error) {
  std::string text;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\') {
      text += raw[i];
      continue;
    }
    // A backslash at the very end gives '\0', which falls into the default case as an error.
    const char next = i + 1 < raw.size() ? raw[++i] : '\0';
    switch (next) {
      case 'n': text += '\n'; break;
      // Needed for a space at either end of a text, because plain ones are trimmed before the
      // escapes are replaced.
      case 's': text += ' '; break;
      case '\\': text += '\\'; break;
      default: error = std::string("unknown escape \\") + (next ? std::string(1, next) : std::string()); return {};
    }
  }
  return text;
}

}  // namespace

LanguageFileParse ParseLanguageFile(std::string_view content) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // Left in place, the mark would become part of the first line's key, which IsKey would refuse.
  if (content.substr(0, kByteOrderMark.size()) == kByteOrderMark) content.remove_prefix(kByteOrderMark.size());
  LanguageFileParse parse;
  int number = 0;
  while (!content.empty()) {
    const auto end = content.find('\n');
    std::string_view line = content.substr(0, end);
    content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    ++number;
    // kSpaces has no '\r', so without this a blank line ending in "\r\n" would count as content
    // and texts would keep the '\r'.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (Trim(line).empty() || Trim(line).front() == '#') continue;
    const std::string where = "line " + std::to_string(number) + ": ";
    // The first "=" splits the line, so the text may contain more of them.
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
      parse.errors.push_back(where + "no \"=\"");
      continue;
    }
    const std::string_view key = Trim(line.substr(0, equals));
    if (!IsKey(key)) {
      parse.errors.push_back(where + "\"" + std::string(key) + "\" is not a key (a-z, 0-9, _ and .)");
      continue;
    }
    std::string error;
    std::string text = Unescape(Trim(line.substr(equals + 1)), error);
    if (!error.empty()) {
      parse.errors.push_back(where + error);
      continue;
    }
    // emplace does not overwrite, so the first text for a key stays.
    if (!parse.texts.emplace(key, std::move(text)).second) {
      parse.errors.push_back(where + "\"" + std::string(key) + "\" again");
    }
  }
  return parse;
}

std::set<std::string> PlaceholdersOf(std::string_view text) {
  std::set<std::string> names;
  // The search resumes just after the brace, not after its partner, so "{a{name}" still yields
  // "name".
  for (auto open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
    const auto close = text.find('}', open);
    if (close == std::string_view::npos) break;
    const std::string_view name = text.substr(open + 1, close - open - 1);
    if (IsPlaceholderName(name)) names.emplace(name);
  }
  return names;
}

std::string FillPlaceholders(std::string_view text, std::initializer_list<TextArgument> arguments) {
  std::string filled;
  std::size_t from = 0;
  for (auto open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
    const auto close = text.find('}', open);
    if (close == std::string_view::npos) break;
    const std::string_view name = text.substr(open + 1, close - open - 1);
    const auto argument = std::find_if(arguments.begin(), arguments.end(),
                                       [&](const TextArgument& a) { return a.name == name; });
    // An unknown name stays as written: `from` does not move, so the next append carries it along.
    if (argument == arguments.end()) continue;
    filled.append(text.substr(from, open - from)).append(argument->value);
    from = close + 1;
    // Continuing behind the closing brace of the source text means that braces inside an inserted
    // value are never filled in turn.
    open = close;
  }
  return filled.append(text.substr(from));
}

}  // namespace velmora::screens

/*
 * Chooses the web address for the help window's first row, shortens it to the room there and draws
 * the window. An address from the environment is trimmed and checked for its form first, and the
 * built-in one stands in when it is absent or refused. Painting receives the address from its
 * caller, and one text style serves both measuring and drawing, so the width tested is the width
 * drawn.
 */
#include "screens/main_window/help_window.h"

#include <cctype>
#include <cstdlib>

#include "screens/main_window/main_window_layout.h"
#include "screens/text/texts.h"

namespace velmora::screens {

namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n\f\v");
  // Blank text ends here, because substr would throw on a start of npos.
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n\f\v");
  return text.substr(first, last - first + 1);
}

std::string Lower(std::string text) {
  // tolower is undefined for negative values, which bytes above 0x7F have where char is signed.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// "scheme://[user@]host[:port][/path]" with a scheme of http or https, a host, and no blank or
// control character anywhere.
bool IsWebAddress(const std::string& address) {
  for (const char c : address)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  const auto schemeEnd = address.find("://");
  if (schemeEnd == std::string::npos) return false;
  const std::string scheme = Lower(address.substr(0, schemeEnd));
  if (scheme != "http" && scheme != "https") return false;
  std::string authority = address.substr(schemeEnd + 3);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (const auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
  if (authority.empty()) return false;
  // A bracketed host has colons of its own, so it ends at the bracket: "[::1]:80" gives "[::1]".
  // Without a closing bracket npos + 1 wraps to 0, and the empty host is refused, as it is for
  // ":80".
  const std::string host = authority.front() == '[' ? authority.substr(0, authority.find(']') + 1)
                                                     : authority.substr(0, authority.find(':'));
  return !host.empty() && host != "[]";
}

// Only the text is lowered, so the prefix must be passed in lower case.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && Lower(text.substr(0, prefix.size())) == prefix;
}

TextStyle HelpTextStyle() {
  TextStyle style;
  style.cellHeight = kHelpTextHeight;
  return style;
}

}  // namespace

std::string HomePageAddress(const std::optional<std::string>& fromEnvironment) {
  if (fromEnvironment) {
    const std::string address = Trimmed(*fromEnvironment);
    if (!address.empty() && IsWebAddress(address)) return address;
  }
  return kDefaultHomePage;
}

std::string HomePageAddress() {
  const char* value = std::getenv(kHomePageVariable);
  // A std::string must not be built from the null that getenv returns for an unset variable.
  return HomePageAddress(value ? std::optional<std::string>(value) : std::nullopt);
}

std::string HelpAddressText(Canvas& canvas, const std::string& address) {
  std::string shown = address;
  for (const char* scheme : {"https://", "http://"}) {
    if (StartsWithNoCase(shown, scheme)) {
      shown.erase(0, std::string(scheme).size());
      break;
    }
  }
  if (!shown.empty() && shown.back() == '/') shown.pop_back();
  const TextStyle style = HelpTextStyle();
  if (canvas.TextWidth(shown, style) <= kHelpTextWidth) return shown;
  // The longest start (whole UTF-8 characters) that fits with the ellipsis after it.
  const std::string ellipsis = "…";
  // The ellipsis alone is the answer when not even one character fits beside it.
  std::string best = ellipsis;
  for (std::size_t end = 1; end <= shown.size(); ++end) {
    // A byte of the form 10xxxxxx continues a character, so a cut before it would split that
    // character.
    if (end < shown.size() && (static_cast<unsigned char>(shown[end]) & 0xC0) == 0x80) continue;
    const std::string candidate = shown.substr(0, end) + ellipsis;
    if (canvas.TextWidth(candidate, style) > kHelpTextWidth) break;
    best = candidate;
  }
  return best;
}

void PaintHelpWindow(Canvas& canvas, const std::string& homePage) {
  canvas.DrawWholePicture(Picture::SkinFile(kHelpWindowPicture), {kHelpLeft, kHelpTop});
  const TextStyle style = HelpTextStyle();
  canvas.DrawText(HelpAddressText(canvas, homePage), {kHelpTextX, 25, 0, 0}, style);
  canvas.DrawText(Text("help.update_row"), {kHelpTextX, 50, 0, 0}, style);
  canvas.DrawText(kProgramVersionText, {kHelpTextX, 75, 0, 0}, style);
}

}  // namespace velmora::screens

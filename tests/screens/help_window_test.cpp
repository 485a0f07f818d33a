// The help window: which home page it opens, and how it shows the address.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "recording_canvas.h"
#include "screens/main_window/help_window.h"
#include "screens/main_window/main_window_picture.h"

namespace velmora::screens {
namespace {

// Blanks around the address are trimmed and the scheme may be in any case, but it must be http or
// https, a host must follow, and no blank may remain inside. An address that fails one of these
// rules is replaced by the default page, so a local file or program path is not opened.
TEST(HelpWindow, TheHomePageVariableIsTakenOnlyWhenItHoldsAWebAddressWithAHost) {
  const struct {
    // An unset variable and an empty one are different inputs, though both lead to the default
    // page.
    std::optional<std::string> variable;
    std::string address;
  } cases[] = {
      {std::nullopt, kDefaultHomePage},
      {"https://example.org/kb", "https://example.org/kb"},
      {"http://example.org", "http://example.org"},
      {"  HTTPS://user@example.org:8080/x?y#z  ", "HTTPS://user@example.org:8080/x?y#z"},
      {"file:///etc/passwd", kDefaultHomePage},
      {"/usr/bin/xterm", kDefaultHomePage},
      {"https://", kDefaultHomePage},
      {"https:///path", kDefaultHomePage},
      {"javascript:alert(1)", kDefaultHomePage},
      {"https://example.org/a b", kDefaultHomePage},
      {"", kDefaultHomePage},
  };
  for (const auto& c : cases) EXPECT_EQ(HomePageAddress(c.variable), c.address) << c.variable.value_or("(unset)");
}

// Scheme and trailing slash are dropped before the width is measured. The ellipsis counts towards
// the 17 characters: "support.velmora." is 16 and the ellipsis makes 17.
TEST(HelpWindow, TheAddressIsShownWithoutItsSchemeAndCutShortWhereItWouldNotFit) {
  test::RecordingCanvas canvas;  // 8 pixels a character: 17 characters fit in the row
  EXPECT_EQ(HelpAddressText(canvas, "https://www.velmora.com/"), "www.velmora.com");
  EXPECT_EQ(HelpAddressText(canvas, "HTTP://a.b"), "a.b");
  const std::string shown = HelpAddressText(canvas, "https://support.velmora.com/downloads/keyboards");
  EXPECT_EQ(shown, "support.velmora.…");
  EXPECT_LE(canvas.TextWidth(shown, {}), kHelpTextWidth);
  // Never in the middle of a character.
  EXPECT_EQ(HelpAddressText(canvas, "https://例子例子例子例子例子例子例子例子.cn"), "例子例子例子例子例子例子例子例子…");
}

TEST(HelpWindow, TheMainWindowShowsTheHelpWindowOnlyWhileItIsOpen) {
  const auto helpPictures = [](const test::RecordingCanvas& canvas) {
    int n = 0;
    // Only the help window's background picture is counted, so the other pictures of the main
    // window do not disturb the result.
    for (const auto& p : canvas.Pictures()) n += p.picture.skinFile == kHelpWindowPicture ? 1 : 0;
    return n;
  };
  MainWindowState state;
  Configuration config;
  test::RecordingCanvas closed;
  closed.skinFileSizes[kHelpWindowPicture] = {167, 78};
  PaintMainWindow(closed, state, config, PanelState{}, PanelSliderFaces{}, kDefaultHomePage);
  EXPECT_EQ(helpPictures(closed), 0);
  state.helpOpen = true;
  test::RecordingCanvas open;
  // Both canvases get the same picture size, which leaves helpOpen as the only difference between
  // the two paintings.
  open.skinFileSizes[kHelpWindowPicture] = {167, 78};
  PaintMainWindow(open, state, config, PanelState{}, PanelSliderFaces{}, kDefaultHomePage);
  EXPECT_EQ(helpPictures(open), 1);
  bool versionShown = false;
  // The drawn items are of several kinds, so each one is asked whether it is a text before its
  // words are compared.
  for (const auto& item : open.drawn)
    if (const auto* text = std::get_if<test::TextDrawn>(&item)) versionShown |= text->text == kProgramVersionText;
  EXPECT_TRUE(versionShown);
}

}  // namespace
}  // namespace velmora::screens

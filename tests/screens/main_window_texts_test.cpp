// The main window's texts in the program's language: every label, effect name and button drawn in
// English under "en", where it fits, and Chinese again once the test's language is over.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/model/configuration.h"
#include "core/model/utf16.h"
#include "recording_canvas.h"
#include "scoped_language.h"
#include "screens/main_window/main_window_picture.h"

namespace velmora::screens {
namespace {

using test::TextDrawn;

std::vector<TextDrawn> TextsOf(const test::RecordingCanvas& canvas) {
  std::vector<TextDrawn> texts;
  for (const auto& item : canvas.drawn) {
    if (const auto* text = std::get_if<TextDrawn>(&item)) texts.push_back(*text);
  }
  return texts;
}

// The whole window with every section unfolded and the wave effect (speed and direction shown).
std::vector<TextDrawn> PaintedTexts(test::RecordingCanvas& canvas, bool effectListOpen = false) {
  MainWindowState state;
  state.lightingFolded = state.gameModeFolded = state.responseFolded = state.reportFolded = false;
  state.effectListOpen = effectListOpen;
  Configuration config;
  config.image.LightEffect() = kEffectWave;
  PaintMainWindow(canvas, state, config, PanelState{}, PanelSliderFaces{}, "https://example.org");
  return TextsOf(canvas);
}

std::optional<TextDrawn> Find(const std::vector<TextDrawn>& texts, const std::string& text) {
  for (const TextDrawn& drawn : texts) {
    if (drawn.text == text) return drawn;
  }
  return std::nullopt;
}

bool HoldsChinese(const std::string& text) {
  // Every CJK ideograph and punctuation mark is a three-byte UTF-8 sequence starting E3..E9.
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0xE3 && byte <= 0xE9) return true;
  }
  return false;
}

TEST(MainWindowTexts, InEnglishEveryLabelIsEnglishAndEndsInsideItsPlace) {
  ScopedLanguage english("en");
  ASSERT_TRUE(english.used());
  test::RecordingCanvas canvas;  // 8 pixels a character, wider than the panel's fonts draw them
  const auto texts = PaintedTexts(canvas);
  for (const TextDrawn& drawn : texts) EXPECT_FALSE(HoldsChinese(drawn.text)) << drawn.text;

  // The headers end before their fold arrows; the other panel texts by the panel's controls'
  // right end (248); a button's label inside its button.
  const struct {
    const char* text;
    int right;
  } cases[] = {
      {"Lighting", kLightingArrowX}, {"Game mode      Win Lock", kLightingArrowX},
      {"Key response time", kLightingArrowX}, {"USB report rate", kLightingArrowX},
      {"Macro manager", kLightingArrowX},
      {"Effect", 248},  {"Wave", 248},    {"Brightness", 248}, {"Dim", 248},
      {"Bright", 248},  {"Speed", 248},   {"Slow", 248},       {"Fast", 248},
      {"Direction", 248}, {"On", 248},    {"Off", 248},
      {"Reset", 857},   {"Cancel", 918},  {"Save", 980},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(Find(texts, c.text));
    for (const TextDrawn& drawn : texts) {
      if (drawn.text != c.text) continue;
      EXPECT_LE(drawn.box.left + canvas.TextWidth(drawn.text, drawn.style), c.right + 1);
    }
  }
}

TEST(MainWindowTexts, TheEffectListAndTheSelectorNameTheEffectsInTheProgramsLanguage) {
  const struct {
    const char* language;
    std::vector<std::string> names;
  } cases[] = {
      {"en", {"Always on", "Breathing", "Wave", "Reactive", "Marquee", "Ripple"}},
      {"zh", {"全亮", "呼吸", "波浪", "随按渐灭", "跑马", "涟漪"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    ScopedLanguage language(c.language);
    test::RecordingCanvas canvas;
    const auto texts = PaintedTexts(canvas, true);
    for (std::size_t row = 0; row < c.names.size(); ++row) {
      const auto drawn = Find(texts, c.names[row]);
      ASSERT_TRUE(drawn) << c.names[row];
      if (c.names[row] == c.names[kEffectWave - 1]) continue;  // also in the selector bar
      EXPECT_EQ(drawn->box.top, kEffectListTop + kListRowHeight * static_cast<int>(row)) << c.names[row];
    }
    EXPECT_EQ(EffectName(kEffectWave), Utf8ToUtf16(c.names[kEffectWave - 1]));
  }
}

TEST(MainWindowTexts, AfterAnEnglishTestTheWindowIsChineseAgain) {
  { ScopedLanguage english("en"); }
  test::RecordingCanvas canvas;
  const auto texts = PaintedTexts(canvas);
  for (const char* label : {"灯光", "游戏模式      Win Lock模式", "开启", "恢复", "取消", "保存"})
    EXPECT_TRUE(Find(texts, label)) << label;
  // Chinese labels keep the places they always had.
  EXPECT_EQ(Find(texts, "恢复")->box.left, 810);
  EXPECT_EQ(Find(texts, "亮")->box.left, 230);
}

}  // namespace
}  // namespace velmora::screens

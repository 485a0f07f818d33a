// The settings panel's sliders (which show, where, their faces) and the keyboard picture's
// highlights, painted through a recording canvas.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/model/key_tables.h"
#include "screens/main_window/key_rects.h"
#include "screens/main_window/keyboard_picture.h"
#include "screens/main_window/settings_panel.h"
#include "recording_canvas.h"

using namespace velmora;
using namespace velmora::screens;

namespace {

// Checks where the panel's sliders go and what is painted for them, then how the keyboard picture
// highlights keys and finds the key under a point. PlacePanelSliders works from the window state
// and the effect code, while the painting functions also take slider faces, which the helpers here
// build with fixed values. The recording canvas keeps the drawn items in order, so the tests
// compare pictures, positions and texts rather than pixels. Placing and painting are tested apart
// because they differ under an open effect list.
MainWindowState AllUnfolded() {
  MainWindowState s;
  s.lightingFolded = s.gameModeFolded = s.responseFolded = s.reportFolded = false;
  return s;
}

// The slider runs from 0 to the maximum of the setting it stands for, so the same value puts the
// thumb at different places on different sliders.
BitmapSlider SliderAt(PanelSlider which, int value) {
  BitmapSlider slider({220, 17}, 0, PanelSliderMaximum(which));
  slider.SetValue(value);
  return slider;
}

// Each call builds new sliders with the same values, so a test can call it again to work out where
// the painted thumbs should be.
PanelSliderFaces Faces() {
  return {SliderAt(PanelSlider::Speed, 4), SliderAt(PanelSlider::Brightness, 25), SliderAt(PanelSlider::ReportRate, 2)};
}

// Where the thumb pictures were drawn, in order.
std::vector<Point> ThumbsDrawn(const test::RecordingCanvas& canvas) {
  std::vector<Point> thumbs;
  for (const auto& p : canvas.Pictures()) {
    // Only thumbs are kept, so the count and order ignore the other pictures the panel draws.
    if (p.picture == Picture::SkinFile("Thumb.png")) thumbs.push_back(p.at);
  }
  return thumbs;
}

// Speed needs an effect that has one: code 2 shows it, 1 and 50 do not, though brightness stays.
// An open effect or response list hides both lighting sliders, while the report rate depends on
// its own section and remains beside an open response list.
TEST(SettingsPanel, WhichSlidersShow) {
  struct Case {
    const char* what;
    bool lightingFolded, effectListOpen, responseListOpen, reportFolded;
    int effect;
    bool speed, brightness, reportRate;
  };
  const Case cases[] = {
      {"lighting folded", true, false, false, true, 2, false, false, false},
      {"breathing", false, false, false, true, 2, true, true, false},
      {"full light has no speed", false, false, false, true, 1, false, true, false},
      {"a code of no panel effect", false, false, false, true, 50, false, true, false},
      {"effect list open", false, true, false, true, 2, false, false, false},
      {"response list open", false, false, true, false, 2, false, false, true},
      {"report rate unfolded alone", true, false, false, false, 2, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new state for each case keeps flags of the previous one from leaking in.
    MainWindowState s;
    s.lightingFolded = c.lightingFolded;
    s.effectListOpen = c.effectListOpen;
    s.responseListOpen = c.responseListOpen;
    s.reportFolded = c.reportFolded;
    const PanelSliderPlaces places = PlacePanelSliders(s, static_cast<std::uint8_t>(c.effect));
    EXPECT_EQ(places.Shown(PanelSlider::Speed), c.speed);
    EXPECT_EQ(places.Shown(PanelSlider::Brightness), c.brightness);
    EXPECT_EQ(places.Shown(PanelSlider::ReportRate), c.reportRate);
  }
}

TEST(SettingsPanel, ReportRateSliderFollowsItsHeader) {
  MainWindowState s;
  s.reportFolded = false;
  // The other sections are folded by default, so the report header is at k = 276 and the slider 23
  // pixels below it, at 299.
  EXPECT_EQ(PlacePanelSliders(s, 1).At(PanelSlider::ReportRate), (Point{28, 276 + 23}));
  s = AllUnfolded();
  // With everything unfolded k is 518, which puts the slider at 541.
  EXPECT_EQ(PlacePanelSliders(s, 1).At(PanelSlider::ReportRate), (Point{28, 518 + 23}));
  EXPECT_EQ(PlacePanelSliders(s, 1).At(PanelSlider::Speed), (Point{28, 278}));
  EXPECT_EQ(PlacePanelSliders(s, 1).At(PanelSlider::Brightness), (Point{28, 230}));
}

TEST(SettingsPanel, SliderFacesArePaintedWhereTheSlidersShow) {
  DeviceImage image;
  // Effect 2 has a speed, so all three sliders show and three thumbs are expected.
  image.LightEffect() = 2;
  const MainWindowState s = AllUnfolded();
  test::RecordingCanvas canvas;
  PaintSettingsPanel(canvas, s, image, PanelState{}, Faces());
  const auto thumbs = ThumbsDrawn(canvas);
  // An assertion that stops the test, because the lines below index the list.
  ASSERT_EQ(thumbs.size(), 3u);
  // Speed, brightness, report rate: each painted thumb at the slider's place plus its offset.
  EXPECT_EQ(thumbs[0], (Point{28 + Faces().speed.PaintedThumbRect().left, 278 + 1}));
  // The thumb's left offset comes from the slider's value, and the picture is drawn one pixel
  // below the slider's place.
  EXPECT_EQ(thumbs[1], (Point{28 + Faces().brightness.PaintedThumbRect().left, 230 + 1}));
  EXPECT_EQ(thumbs[2], (Point{28 + Faces().reportRate.PaintedThumbRect().left, 541 + 1}));
}

TEST(SettingsPanel, UnderAnOpenEffectListOnlyTheSpeedFaceStays) {
  DeviceImage image;
  image.LightEffect() = 2;
  MainWindowState s;
  s.lightingFolded = false;
  s.effectListOpen = true;
  test::RecordingCanvas canvas;
  PaintSettingsPanel(canvas, s, image, PanelState{}, Faces());
  // The report section is folded by default, so this count covers the lighting sliders alone.
  // PlacePanelSliders reports both as hidden in this state, yet one thumb is still painted.
  EXPECT_EQ(ThumbsDrawn(canvas).size(), 1u);
}

TEST(SettingsPanel, ReportRateThumbSitsTwoPixelsRightAtItsFirstStop) {
  const MainWindowState s = AllUnfolded();
  // Value 1 is the counter-check: the extra two pixels apply at 0 and are gone at the next stop.
  for (const int value : {0, 1}) {
    SCOPED_TRACE(value);
    test::RecordingCanvas canvas;
    const BitmapSlider slider = SliderAt(PanelSlider::ReportRate, value);
    PaintPanelSlider(canvas, s, PanelSlider::ReportRate, slider);
    const int nudge = value == 0 ? 2 : 0;
    ASSERT_EQ(ThumbsDrawn(canvas).size(), 1u);
    EXPECT_EQ(ThumbsDrawn(canvas)[0].x, 28 + slider.PaintedThumbRect().left + nudge);
  }
}

TEST(SettingsPanel, SettingsOfTheSliders) {
  DeviceImage image;
  // Three different values make a mix-up between the settings visible when the fields are read
  // back.
  StorePanelSliderValue(image, PanelSlider::Speed, 7);
  StorePanelSliderValue(image, PanelSlider::Brightness, 44);
  StorePanelSliderValue(image, PanelSlider::ReportRate, 3);
  EXPECT_EQ(image.LightSpeed(), 7);
  EXPECT_EQ(image.LightBrightness(), 44);
  EXPECT_EQ(image.ReportRate(), 3);
  EXPECT_EQ(PanelSliderValue(image, PanelSlider::Brightness), 44);
  EXPECT_EQ(PanelSliderMaximum(PanelSlider::Brightness), 50);
  EXPECT_EQ(PanelSliderStart(PanelSlider::Speed), 0);
}

TEST(SettingsPanel, ResponseTimeShowsItsDoubledNumberEvenOutsideTheList) {
  DeviceImage image;
  // The stored number is half the milliseconds shown: 14 is painted as "28 ms".
  image.ResponseTime() = 14;
  MainWindowState s;
  s.responseFolded = false;
  test::RecordingCanvas canvas;
  PaintSettingsPanel(canvas, s, image, PanelState{}, Faces());
  bool found = false;
  for (const auto& item : canvas.drawn) {
    // The drawn items are of several kinds; get_if gives null for those that are not text, so they
    // are skipped.
    if (const auto* t = std::get_if<test::TextDrawn>(&item)) found = found || t->text == "28 ms";
  }
  EXPECT_TRUE(found);
}

// Expects three pictures: the background, key 5 as the hovered key and key 3 as the marked one.
// Although key 3 has the lower index it comes last, because the hovered key is drawn before the
// marks. The other two marked keys must add nothing.
TEST(KeyboardPicture, HighlightsTheHoveredKeyFirstThenTheMarkedOnes) {
  Configuration config;
  config.currentKey.index = 5;
  config.changed[3] = 1;
  config.changed[kLeftWindowsKey] = 1;   // never shown marked
  config.changed[kSharedSwitchKey] = 1;  // never shown marked
  test::RecordingCanvas canvas;
  canvas.skinFileSizes["kb_BK.png"] = {kKeyboardPictureWidth, kKeyboardPictureHeight};
  PaintKeyboardPicture(canvas, config);
  const auto pictures = canvas.Pictures();
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_EQ(pictures[0].picture, Picture::SkinFile("kb_BK.png"));
  const KeyRect& hovered = kKeyRects[5];
  EXPECT_EQ(pictures[1].picture, Picture::SkinFile("kb_hl.png"));
  // The highlight is cut from a picture laid out like the keyboard: the key's rectangle is the
  // source, and the same offset from the picture's origin is the target.
  EXPECT_EQ(pictures[1].source, (Rect{hovered.left, hovered.top, hovered.Width(), hovered.Height()}));
  EXPECT_EQ(pictures[1].at, (Point{kKeyboardPictureX + hovered.left, kKeyboardPictureY + hovered.top}));
  EXPECT_EQ(pictures[2].source.left, kKeyRects[3].left);
  EXPECT_EQ(config.changed[kLeftWindowsKey], 1);  // painting leaves the marks as they are
}

TEST(KeyboardPicture, KeysNobodyCanSelectAreNotHit) {
  const auto centre = [](std::size_t key) {
    const KeyRect& r = kKeyRects[key];
    return Point{kKeyboardPictureX + (r.left + r.right) / 2, kKeyboardPictureY + (r.top + r.bottom) / 2};
  };
  EXPECT_EQ(HitTestKey(centre(5).x, centre(5).y), 5);
  // The centre of this key lies inside its rectangle, so the miss comes from the key being
  // excluded and not from the geometry.
  EXPECT_EQ(HitTestKey(centre(kLeftWindowsKey).x, centre(kLeftWindowsKey).y), kNoKey);
  EXPECT_EQ(HitTestKey(centre(kSharedSwitchKey).x, centre(kSharedSwitchKey).y), kNoKey);
  // One pixel left of the picture, so no key can be there.
  EXPECT_EQ(HitTestKey(kKeyboardPictureX - 1, kKeyboardPictureY + 70), kNoKey);
}

}  // namespace

// The real-glyph engine: face resolution, metrics and drawing.
#include <gtest/gtest.h>

#include "qw/platform/ui.h"
#include "ui_robot.h"

namespace qw {
namespace {

class Pad : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
};

TEST(FreeTypeFonts, JapaneseFixedPitchRequestsResolveToAJapaneseFace) {
  test::UiRobot robot(HeadlessFonts::Real);
  FreeTypeFontEngine& engine = static_cast<FreeTypeFontEngine&>(robot.backend.Fonts());
  FontRequest gothic{u"ＭＳ ゴシック", -16, 400, false, 128, 1};
  std::string file = engine.ResolveFile(gothic);
  ASSERT_FALSE(file.empty()) << "no font file found";
  // A Japanese fixed-pitch face we do not have lands on the same face.
  FontRequest unknown{u"ＨＧ 謎ゴシック", -16, 400, false, 128, 1};
  EXPECT_EQ(engine.ResolveFile(unknown), file);
  auto face = engine.Resolve(gothic);
  EXPECT_EQ(face->Metrics().face, u"IPAGothic");
  EXPECT_TRUE(face->Metrics().fixed_pitch);
}

TEST(FreeTypeFonts, MeasuresFullWidthWiderAndAddsUp) {
  test::UiRobot robot(HeadlessFonts::Real);
  TCanvas canvas;  // "ＭＳ ゴシック" 12 pt
  int32_t half = canvas.TextWidth(u"a"), full = canvas.TextWidth(u"あ");
  EXPECT_GT(full, half);
  EXPECT_EQ(half, 8);
  EXPECT_EQ(full, 16);
  TEXTMETRICW tm;
  canvas.GetTextMetrics(tm);
  EXPECT_GE(tm.tmHeight, 16);
  EXPECT_EQ(tm.tmAveCharWidth, 8);
  const String s = u"漢字\tand ｶﾅ\r\n";
  int32_t whole = canvas.TextWidth(s);
  for (size_t i = 0; i <= s.size(); ++i)
    EXPECT_EQ(canvas.TextWidth(s.substr(0, i)) + canvas.TextWidth(s.substr(i)), whole) << i;
}

TEST(FreeTypeFonts, DrawsAntiAliasedGlyphsInTheTextColourInsideTheClip) {
  test::UiRobot robot(HeadlessFonts::Real);
  Pad pad(nullptr);
  robot.Place(pad, 0, 0, 64, 20);
  TCanvas& c = pad.Canvas();
  c.SetBkColor(clWhite);
  c.SetTextColor(clBlack);
  c.TextRect(Rect(0, 0, 16, 20), 0, 0, u"漢字");  // the second glyph is clipped away
  int dark = 0, grey = 0, beyond = 0;
  for (int32_t y = 0; y < 20; ++y)
    for (int32_t x = 0; x < 64; ++x) {
      TColor p = robot.ClientPixel(pad, x, y);
      if (x >= 16 && p != clWhite) ++beyond;
      if (p == clBlack) ++dark;
      else if (p != clWhite) ++grey;
    }
  EXPECT_GT(dark, 10);
  EXPECT_GT(grey, 0);  // anti-aliased edges
  EXPECT_EQ(beyond, 0);
}

}  // namespace
}  // namespace qw

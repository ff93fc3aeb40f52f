// SPDX-License-Identifier: MIT
// The real-glyph engine: face resolution, metrics and drawing.
#include <gtest/gtest.h>

#include <algorithm>

#include "qw/platform/strutil.h"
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
      if (p == clBlack)
        ++dark;
      else if (p != clWhite)
        ++grey;
    }
  EXPECT_GT(dark, 10);
  EXPECT_GT(grey, 0);  // anti-aliased edges
  EXPECT_EQ(beyond, 0);
}

// The code points of `s` with the UTF-16 offset each starts at.
std::vector<std::pair<size_t, char32_t>> CodePoints(const String& s) {
  std::vector<std::pair<size_t, char32_t>> out;
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    size_t at = i;
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size()) c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
    out.push_back({at, c});
  }
  return out;
}

const FontRequest kGothic{u"ＭＳ ゴシック", -16, 400, false, 128, 1};

// Text in many scripts, pasted into Japanese text: Hangul, an emoji, Greek
// with a tonos, Latin with diaereses, circled digits, ㈱, variant kanji,
// U+20BB7 beyond the BMP, e with a combining acute (the mark takes no cell:
// it is drawn in its base's) and a heart with the emoji variation selector
// (the selector takes no cell and draws nothing).
const String kMixed = u"日本語 한국어 😀 Ελληνικά Ünïcödé ①②③ ㈱ 髙﨑 𠮷野家 e\u0301 \u2764\uFE0F";

TEST(FreeTypeFonts, MixedScriptsDrawEveryGlyphInsideItsOwnCell) {
  test::UiRobot robot(HeadlessFonts::Real);
  FreeTypeFontEngine& engine = static_cast<FreeTypeFontEngine&>(robot.backend.Fonts());
  auto face = engine.Resolve(kGothic);
  FixedCellFontEngine fixed;
  // Widths are the cells of the fixed-cell engine, so rows, wrap and the
  // caret give every character the same room in both engines.
  EXPECT_EQ(face->TextWidth(kMixed), fixed.Resolve(kGothic)->TextWidth(kMixed));
  const int32_t height = face->Metrics().height;
  for (auto [at, cp] : CodePoints(kMixed)) {
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << uint32_t(cp));
    // The variation selector draws nothing itself; it may change how its
    // heart is drawn, within the heart's cell.
    bool draws = cp != U' ';
    if (cp == 0xFE0F) draws = false;
    // Each glyph alone, at its place in the line, over white.
    int32_t x = face->TextWidth(std::u16string_view(kMixed).substr(0, at)), adv = face->Advance(cp);
    PixelBuffer buf(face->TextWidth(kMixed) + 32, height + 8, PixelOf(clWhite));
    PixelBuffer under = buf;
    std::u16string_view one = std::u16string_view(kMixed).substr(at, cp > 0xFFFF ? 2 : 1);
    if (adv == 0) {
      // A mark with the character before it, against that character alone:
      // what the mark adds lies in the cell before it.
      std::u16string_view base = std::u16string_view(kMixed).substr(at - 1, 1);
      x -= face->Advance(base[0]);
      adv = face->Advance(base[0]);
      face->DrawText(under, 16 + x, 4, base, clBlack, under.Bounds());
      face->DrawText(buf, 16 + x, 4, std::u16string_view(kMixed).substr(at - 1, 2), clBlack, buf.Bounds());
    } else {
      face->DrawText(buf, 16 + x, 4, one, clBlack, buf.Bounds());
    }
    int inside = 0, outside = 0;
    for (int32_t py = 0; py < buf.Height(); ++py)
      for (int32_t px = 0; px < buf.Width(); ++px) {
        if (buf.At(px, py) == under.At(px, py)) continue;
        bool in = px >= 16 + x && px < 16 + x + adv && py >= 4 && py < 4 + height;
        ++(in ? inside : outside);
      }
    EXPECT_EQ(outside, 0);
    if (cp == U'한') {
      // Hangul at full size: a full-width cell, and ink in both its halves.
      EXPECT_EQ(adv, 2 * face->Metrics().ave_char_width);
      int right = 0;
      for (int32_t py = 0; py < buf.Height(); ++py)
        for (int32_t px = 16 + x + adv / 2; px < 16 + x + adv; ++px) right += buf.At(px, py) != PixelOf(clWhite);
      EXPECT_GT(right, 0);
    }
    if (draws) {
      EXPECT_GT(inside, 0);
      EXPECT_FALSE(engine.GlyphFile(kGothic, cp).empty()) << "drawn as the missing-glyph box";
    } else if (cp != 0xFE0F) {
      EXPECT_EQ(inside, 0);
    }
  }
}

// Clusters the shaper makes one glyph of (a flag's two indicators, an
// emoji ZWJ sequence, a skin tone) are drawn as that glyph inside the
// cells of their code points, not as the glyphs of their parts.
TEST(FreeTypeFonts, ShapedClustersAreOneGlyphInTheirCells) {
  test::UiRobot robot(HeadlessFonts::Real);
  auto face = robot.backend.Fonts().Resolve(kGothic);
  struct Case {
    const char* name;
    String cluster;
    bool colour;  // the face's family glyphs are grey silhouettes
  };
  const Case cases[] = {
      {"flag", u"\U0001F1EF\U0001F1F5", true},
      {"ZWJ family", u"\U0001F468\u200D\U0001F469\u200D\U0001F467", false},
      {"skin tone", u"\U0001F44D\U0001F3FD", true},
      // The emoji presentation selector asks for the colour heart, not the
      // text heart of the Japanese face.
      {"emoji presentation", u"\u2764\uFE0F", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t w = face->TextWidth(c.cluster), h = face->Metrics().height;
    PixelBuffer whole(w + 32, h, PixelOf(clWhite)), parts = whole;
    face->DrawText(whole, 16, 0, c.cluster, clBlack, whole.Bounds());
    // The parts one by one, each where it stands in the cluster.
    int32_t x = 16;
    for (auto [at, cp] : CodePoints(c.cluster)) {
      std::u16string_view one = std::u16string_view(c.cluster).substr(at, cp > 0xFFFF ? 2 : 1);
      face->DrawText(parts, x, 0, one, clBlack, parts.Bounds());
      x += face->Advance(cp);
    }
    int32_t lo = INT32_MAX, hi = INT32_MIN, coloured = 0, differ = 0;
    for (int32_t py = 0; py < h; ++py)
      for (int32_t px = 0; px < whole.Width(); ++px) {
        TColor v = ColorOf(whole.At(px, py));
        differ += whole.At(px, py) != parts.At(px, py);
        if (v == clWhite) continue;
        lo = std::min(lo, px);
        hi = std::max(hi, px);
        coloured += (v & 0xFF) != ((v >> 8) & 0xFF) || ((v >> 8) & 0xFF) != ((v >> 16) & 0xFF);
      }
    EXPECT_GT(differ, 0);
    if (c.colour) {
      EXPECT_GT(coloured, 0);
    }
    EXPECT_GE(lo, 16);
    EXPECT_LT(hi, 16 + w);
    // One glyph: no wider than the em.
    EXPECT_LE(hi - lo + 1, face->Metrics().height);
  }
}

// A base with marks that compose into one character is drawn as that
// character, in the base's cell; marks that compose into nothing sit over
// the base's cell.
TEST(FreeTypeFonts, MarksThatComposeAreDrawnAsTheComposedCharacter) {
  test::UiRobot robot(HeadlessFonts::Real);
  auto face = robot.backend.Fonts().Resolve(kGothic);
  auto draw = [&](std::u16string_view s) {
    PixelBuffer buf(64, face->Metrics().height, PixelOf(clWhite));
    face->DrawText(buf, 8, 0, s, clBlack, buf.Bounds());
    return buf;
  };
  auto same = [](const PixelBuffer& a, const PixelBuffer& b) {
    for (int32_t y = 0; y < a.Height(); ++y)
      for (int32_t x = 0; x < a.Width(); ++x)
        if (a.At(x, y) != b.At(x, y)) return false;
    return true;
  };
  EXPECT_EQ(face->TextWidth(u"e\u0301x"), face->TextWidth(u"\u00E9x"));
  EXPECT_TRUE(same(draw(u"e\u0301x"), draw(u"\u00E9x")));
  EXPECT_EQ(face->TextWidth(u"\u1112\u1161\u11AB"), face->TextWidth(u"한"));
  EXPECT_TRUE(same(draw(u"\u1112\u1161\u11AB"), draw(u"한")));
  // q with an acute has no composed form: the mark is added over q's cell.
  PixelBuffer q = draw(u"q"), marked = draw(u"q\u0301");
  EXPECT_FALSE(same(q, marked));
  const int32_t cell = face->Advance(U'q');
  for (int32_t y = 0; y < q.Height(); ++y)
    for (int32_t x = 0; x < q.Width(); ++x) {
      if (q.At(x, y) == marked.At(x, y)) continue;
      EXPECT_TRUE(x >= 8 && x < 8 + cell) << x << "," << y;
    }
}

TEST(FreeTypeFonts, EmojiAreInColourAndUnknownCharactersGetTheBox) {
  test::UiRobot robot(HeadlessFonts::Real);
  FreeTypeFontEngine& engine = static_cast<FreeTypeFontEngine&>(robot.backend.Fonts());
  auto face = engine.Resolve(kGothic);
  EXPECT_NE(engine.GlyphFile(kGothic, U'😀').find("Emoji"), std::string::npos);
  PixelBuffer buf(16, face->Metrics().height, PixelOf(clWhite));
  face->DrawText(buf, 0, 0, u"😀", clBlack, buf.Bounds());
  bool colour = false;
  for (int32_t y = 0; y < buf.Height(); ++y)
    for (int32_t x = 0; x < buf.Width(); ++x) {
      TColor c = ColorOf(buf.At(x, y));
      int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
      colour = colour || std::max({r, g, b}) - std::min({r, g, b}) > 64;
    }
  EXPECT_TRUE(colour);
  // A noncharacter no face has, and a lone surrogate: the box, in its cell.
  for (String s : {String(u"\U0010FFFE"), String(1, u'\xD800')}) {
    char32_t cp = s.size() == 2 ? 0x10FFFE : 0xD800;
    PixelBuffer box(32, face->Metrics().height, PixelOf(clWhite));
    face->DrawText(box, 0, 0, s, clBlack, box.Bounds());
    EXPECT_TRUE(engine.GlyphFile(kGothic, cp).empty());
    int ink = 0;
    for (int32_t y = 0; y < box.Height(); ++y)
      for (int32_t x = 0; x < box.Width(); ++x)
        if (box.At(x, y) != PixelOf(clWhite)) {
          ++ink;
          EXPECT_LT(x, face->Advance(cp));
        }
    EXPECT_GT(ink, 0);
  }
}

// Glyphs are composed once over the background they meet; a row that is
// not all that background must still be blended pixel by pixel.
TEST(FreeTypeFonts, GlyphsBlendOverWhatIsUnderThem) {
  test::UiRobot robot(HeadlessFonts::Real);
  auto face = robot.backend.Fonts().Resolve(kGothic);
  const int32_t h = face->Metrics().height;
  for (const char16_t* s : {u"漢", u"😀"}) {
    SCOPED_TRACE(Utf16ToUtf8(s));
    PixelBuffer white(16, h, PixelOf(clWhite)), blue(16, h, PixelOf(clBlue));
    face->DrawText(white, 0, 0, s, clBlack, white.Bounds());
    face->DrawText(blue, 0, 0, s, clBlack, blue.Bounds());
    // Blue with white pixels down the left edge, where a glyph box would
    // take its background from.
    PixelBuffer mixed(16, h, PixelOf(clBlue));
    for (int32_t y = 0; y < h; ++y) mixed.Set(0, y, PixelOf(clWhite));
    face->DrawText(mixed, 0, 0, s, clBlack, mixed.Bounds());
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 1; x < 16; ++x) ASSERT_EQ(mixed.At(x, y), blue.At(x, y)) << x << "," << y;
  }
}

TEST(FreeTypeFonts, ProportionalFacesKeepTheirOwnAdvancesAndGiveFallbacksCells) {
  test::UiRobot robot(HeadlessFonts::Real);
  FontRequest pgothic{u"ＭＳ Ｐゴシック", -16, 400, false, 128, 2};
  auto face = robot.backend.Fonts().Resolve(pgothic);
  ASSERT_FALSE(face->Metrics().fixed_pitch);
  EXPECT_LT(face->Advance(U'i'), face->Advance(U'W'));
  // Hangul is not in this face: a full-width cell of it, whatever draws it.
  EXPECT_EQ(face->Advance(U'한'), face->Advance(U'\u3000'));
  EXPECT_GT(face->Advance(U'한'), face->Metrics().ave_char_width);
  EXPECT_EQ(face->TextWidth(u"\r\n"), 2 * face->Metrics().ave_char_width);
}

TEST(FreeTypeFonts, ControlCharactersTakeOneHalfWidthCellAndDrawNothing) {
  test::UiRobot robot(HeadlessFonts::Real);
  auto face = robot.backend.Fonts().Resolve(kGothic);
  PixelBuffer buf(64, 20, PixelOf(clWhite));
  for (char16_t c : {u'\0', u'\t', u'\n', u'\r', u'\x1B', u'\x1F', u'\x7F'}) {
    SCOPED_TRACE(int(c));
    EXPECT_EQ(face->TextWidth(String(1, c)), 8);
    face->DrawText(buf, 0, 0, String(1, c), clBlack, buf.Bounds());
  }
  for (int32_t y = 0; y < buf.Height(); ++y)
    for (int32_t x = 0; x < buf.Width(); ++x) ASSERT_EQ(buf.At(x, y), PixelOf(clWhite));
}

}  // namespace
}  // namespace qw

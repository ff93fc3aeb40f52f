// SPDX-License-Identifier: MIT
// The input method's composition window: the composition string drawn at
// the point and in the font the focused window's control asked for
// (ImmSetCompositionWindow, ImmSetCompositionFontW), with the clauses
// underlined as users know them (input dotted, converted thin, the target
// clause thick) and the composition's own caret as a thin bar.
// It exists only in presented frames, laid over the client pixels like the
// caret, so the control's surface and rows never change under it.
#include "composition_window.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "qw/platform/ime.h"
#include "qw/platform/ime_composition.h"
#include "qw/platform/imm.h"
#include "qw/platform/utf16.h"
#include "window_data.h"

namespace qw {
namespace {

struct Line {
  size_t begin = 0, end = 0;  // units of the composition string
  TPoint at;                  // client point of the line's left top
  int32_t width = 0;          // pixels, the caret's room included
};

struct Layout {
  std::shared_ptr<IFontFace> face;
  int32_t height = 0;            // of one line: the font's cell height
  int32_t thin = 1;              // underline and caret thickness
  std::vector<int32_t> advance;  // per unit; the second unit of a pair is 0
  std::vector<Line> lines;
  String tail;  // drawn after the composition on its one line (SetCompositionTail)
};

HWND g_shown_on = 0;  // where the last presented frame showed one

// The composition font: the last one the window gave the input method
// (ImmSetCompositionFontW), else the control's own.
std::shared_ptr<IFontFace> FaceFor(HWND hwnd, TWinControl& c) {
  LOGFONTW lf;
  if (!GetCompositionFont(hwnd, lf)) return FontFaceOf(c.Font().Handle());
  // Resolved once per font and backend, as frames are presented often;
  // held weakly, so that it goes with the engine that made it.
  static LOGFONTW last;
  static Backend* last_backend = nullptr;
  static std::weak_ptr<IFontFace> cached;
  std::shared_ptr<IFontFace> face = cached.lock();
  if (!face || last_backend != &CurrentBackend() || std::memcmp(&last, &lf, sizeof lf) != 0) {
    HFONT f = CreateFontIndirectW(lf);
    face = FontFaceOf(f);
    DeleteObject(f);
    cached = face;
    last = lf;
    last_backend = &CurrentBackend();
  }
  return face;
}

// Where the control put the composition window, else the caret.
TPoint PointFor(HWND hwnd) {
  TPoint p;
  if (!GetCompositionPoint(hwnd, p)) {
    TCaretState caret = GetCaretState();
    if (caret.owner == hwnd) p = caret.pos;
  }
  return p;
}

// Lays the composition out over a client of `w` × `h`: one line at the
// point when it fits there; shifted left when it fits the client's width;
// else wrapped at the client's right edge, the first line from the point
// and the next ones from the left edge. Lines that would pass the bottom
// move the whole window up.
bool LayOut(HWND hwnd, Layout& out) {
  const ImeComposition& comp = CurrentImeComposition();
  TWinControl* c = FindControl(hwnd);
  if (!c || !comp.composing || comp.text.empty() || GetFocus() != hwnd) return false;
  TRect client;
  GetClientRect(hwnd, client);
  int32_t w = client.Width(), h = client.Height();
  if (w <= 0 || h <= 0) return false;
  out.face = FaceFor(hwnd, *c);
  if (!out.face) return false;
  out.height = std::max(out.face->Metrics().height, 1);
  out.thin = std::max(1, out.height / 16);

  const String& s = comp.text;
  out.advance.assign(s.size(), 0);
  int32_t total = out.thin;  // room for the caret at the end
  for (size_t i = 0; i < s.size();) {
    size_t units = 1;
    char32_t cp = CodePointAt(s.data(), s.size(), i, units);
    out.advance[i] = std::max(out.face->Advance(cp), 0);
    total += out.advance[i];
    i += units;
  }

  // Kept inside the client, so that a caret scrolled out of view still
  // shows what is typed.
  TPoint p = PointFor(hwnd);
  p.X = std::clamp(p.X, 0, w - 1);
  p.Y = std::clamp(p.Y, 0, std::max(h - out.height, 0));
  out.lines.clear();
  out.tail.clear();
  if (total <= w - p.X) {
    // In the line: the rest of the row after it, to the right edge.
    out.tail = GetCompositionTail(hwnd);
    out.lines.push_back({0, s.size(), p, out.tail.empty() ? total : w - p.X});
  } else if (total <= w) {
    out.lines.push_back({0, s.size(), {std::min(p.X, w - total), p.Y}, total});
  } else {
    int32_t x = p.X;
    Line line{0, 0, {x, p.Y}, 0};
    for (size_t i = 0; i < s.size();) {
      size_t units = IsPairAt(s.data(), s.size(), i) ? 2 : 1;
      int32_t a = out.advance[i];
      if (line.end > line.begin && x + a > w) {
        out.lines.push_back(line);
        x = 0;
        line = Line{i, i, {0, line.at.Y + out.height}, 0};
      } else if (line.end == line.begin && x > 0 && x + a > w) {
        // Not even one character fits after the point: start at the edge.
        x = 0;
        line.at.X = 0;
      }
      x += a;
      line.width += a;
      line.end = i + units;
      i += units;
    }
    line.width = std::min(line.width + out.thin, w - line.at.X);
    out.lines.push_back(line);
    int32_t below = out.lines.back().at.Y + out.height - h;
    if (below > 0) {
      int32_t up = std::min(below, out.lines.front().at.Y);
      for (Line& l : out.lines) l.at.Y -= up;
    }
  }
  return true;
}

enum class Underline { Dotted, Thin, Thick };

Underline UnderlineOf(char16_t attribute) {
  switch (attribute) {
    case ATTR_TARGET_CONVERTED:
    case ATTR_TARGET_NOTCONVERTED: return Underline::Thick;
    case ATTR_CONVERTED: return Underline::Thin;
    default: return Underline::Dotted;
  }
}

// The underline of one clause from x0 to x1 of its line, a pixel short at
// both ends so that neighbouring clauses stay apart.
void DrawUnderline(PixelBuffer& px, int32_t x0, int32_t x1, Underline kind, const Layout& l, uint32_t ink) {
  if (x1 - x0 > 2) {
    ++x0;
    --x1;
  }
  TRegion all(px.Bounds());
  int32_t h = l.height;
  switch (kind) {
    case Underline::Thick: raster::Fill(px, {x0, h - 2 * l.thin, x1, h}, ink, all); break;
    case Underline::Thin: raster::Fill(px, {x0, h - l.thin, x1, h}, ink, all); break;
    case Underline::Dotted:
      for (int32_t x = x0; x < x1; x += 2 * l.thin)
        raster::Fill(px, {x, h - l.thin, std::min(x + l.thin, x1), h}, ink, all);
      break;
  }
}

}  // namespace

std::vector<CompositionLine> DrawCompositionWindow(HWND hwnd) {
  std::vector<CompositionLine> out;
  Layout l;
  if (!LayOut(hwnd, l)) return out;
  g_shown_on = hwnd;
  TWinControl& c = *FindControl(hwnd);
  const ImeComposition& comp = CurrentImeComposition();
  const String& s = comp.text;
  TColor back = c.Color(), text = c.Font().Color();
  uint32_t ink = PixelOf(text);
  size_t cursor = size_t(std::clamp<int32_t>(comp.cursor, 0, int32_t(s.size())));
  for (const Line& line : l.lines) {
    CompositionLine cl{line.at, PixelBuffer(std::max(line.width, 1), l.height, PixelOf(back))};
    PixelBuffer& px = cl.pixels;
    std::u16string_view part(s.data() + line.begin, line.end - line.begin);
    l.face->DrawText(px, 0, 0, part, text, px.Bounds());
    if (!l.tail.empty()) {
      // After the room of the composition's caret, which never covers it.
      int32_t end = l.thin;
      for (size_t i = line.begin; i < line.end; ++i) end += l.advance[i];
      l.face->DrawText(px, end, 0, l.tail, text, px.Bounds());
    }
    int32_t x = 0;
    for (size_t i = line.begin; i < line.end;) {
      // One run of units with the same attribute.
      char16_t a = i < comp.attributes.size() ? comp.attributes[i] : char16_t(ATTR_INPUT);
      int32_t x0 = x;
      size_t j = i;
      while (j < line.end && (j < comp.attributes.size() ? comp.attributes[j] : char16_t(ATTR_INPUT)) == a)
        x += l.advance[j++];
      DrawUnderline(px, x0, x, UnderlineOf(a), l, ink);
      i = j;
    }
    // The caret stands on the line holding the unit after it (the last
    // line for the end).
    bool last = &line == &l.lines.back();
    if (cursor >= line.begin && (cursor < line.end || (last && cursor == line.end))) {
      int32_t cx = 0;
      for (size_t i = line.begin; i < cursor; ++i) cx += l.advance[i];
      cx = std::min(cx, px.Width() - l.thin);
      raster::Fill(px, {cx, 0, cx + l.thin, l.height}, ink, TRegion(px.Bounds()));
    }
    out.push_back(std::move(cl));
  }
  return out;
}

void CompositionWindowChanged() {
  if (g_shown_on) WindowSystem::MarkDirty(g_shown_on);
  if (CurrentImeComposition().composing) WindowSystem::MarkDirty(GetFocus());
  g_shown_on = 0;
}

bool GetCompositionWindowRect(HWND hwnd, TRect& client) {
  Layout l;
  if (!LayOut(hwnd, l)) return false;
  TRect r{l.lines.front().at.X, l.lines.front().at.Y, 0, 0};
  for (const Line& line : l.lines) {
    r.Left = std::min(r.Left, line.at.X);
    r.Right = std::max(r.Right, line.at.X + line.width);
    r.Bottom = line.at.Y + l.height;
  }
  client = r;
  return true;
}

}  // namespace qw

// SPDX-License-Identifier: MIT
// Colour highlighting: links, "tag:" identifiers and HTML tags drawn over
// rows in the link colour, the span colouring routines for search hits and
// applications, and the word and link finders.
//
// The recogniser always starts at the first row of a logical line, so a
// link begun on an earlier wrapped row is coloured right even when only
// one row is redrawn; nothing about highlighting is stored between paints.
#include <algorithm>
#include <functional>
#include <iterator>
#include <map>

#include "edit_long_rows.h"
#include "edit_wrap_engine.h"
#include "qw/QWEdit.h"
#include "qw/platform/utf16.h"

namespace qw {
namespace {

constexpr TColor Inverse(TColor c) { return (c ^ 0xFFFFFF) & 0xFFFFFF; }

bool IsLinkEnd(char16_t c) {
  switch (c) {
    case u' ':
    case u'|':
    case u'{':
    case u'}':
    case u'[':
    case u']':
    case u'<':
    case u'>':
    case u'`':
    case u'\\':
    case u'\t': return true;
    default: return false;
  }
}

bool IsTagEnd(char16_t c) {
  switch (c) {
    case u':':
    case u'\t':
    case u'/':
    case u'*':
    case u'?':
    case u'"':
    case u'<':
    case u'>':
    case u'|': return true;
    default: return false;
  }
}

constexpr TFontStyles kLinkStyle = 1 << fsUnderline;
constexpr TFontStyles kHtmlStyle = 0;

// A piece the recogniser found: columns x1 … x2 (1-based, inclusive) of a
// row, drawn in `style`.
using PieceSink = std::function<void(int32_t x1, int32_t x2, int32_t row, TFontStyles style)>;

struct ScanState {
  bool openTag = false, openLink = false, tagBeforeDot = false, tagAfterDot = false;
  void Clear() { *this = {}; }
};

// ASCII lower case: the prefixes are ASCII, and changing nothing else
// keeps every column where it is.
constexpr char16_t LowerUnit(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

// Where the recogniser may resume in a row: the start of a step of its
// main loop. What the loop does from there depends on the row's text from
// a little before on only, never on the steps before it.
struct ScanResume {
  int32_t from = 1;                        // 1-based column to resume at
  int32_t until = INT32_MAX;               // stop before a step starting past it
  std::vector<int32_t>* starts = nullptr;  // step starts kept, kStep apart
};

// Runs the recogniser over one row. `s` is the row with its end code,
// `next` the next row (for prefixes cut by wrapping); letters compare in
// ASCII lower case. Returns after the row's last piece, or with `resume`
// from a kept step start on, stopping past `resume.until` (where no later
// piece can reach back: not with html, whose ">" colours from column 1).
void ScanRow(const String& s, const String& next, int32_t row, bool html, ScanState& st, const PieceSink& put,
             const ScanResume& resume = {}) {
  if (s == u"\r\n") {
    st.Clear();
    return;
  }
  const bool ends = ChkEndCode(s);
  const int32_t len = int32_t(LongRows::TextEnd(s));
  const std::u16string_view text(s.data(), size_t(len));
  auto at = [&](int32_t p) { return LowerUnit(s[size_t(p - 1)]); };  // 1-based
  // Look-ahead over the row and the next one.
  auto prefix = [&](int32_t p, std::u16string_view word) {
    for (size_t k = 0; k < word.size(); ++k) {
      size_t i = size_t(p - 1) + k;
      char16_t c = i < s.size() ? s[i] : (i - s.size() < next.size() ? next[i - s.size()] : u'\0');
      if (LowerUnit(c) != word[k]) return false;
    }
    return true;
  };
  // Every prefix starts with one of these.
  auto mayStart = [&](int32_t p) {
    char16_t c = at(p);
    return c == u'h' || c == u'm' || c == u't';
  };
  int32_t pos = resume.from;
  if (pos > 1) {
    // Resuming inside the row's main loop.
  } else if (st.openTag) {
    while (pos <= len && at(pos) != u'>') ++pos;
    bool found = pos <= len;
    put(1, found ? pos : len, row, kHtmlStyle);
    if (!found && !ends) return;
    st.openTag = false;
  } else if (st.openLink) {
    while (pos <= len && !IsLinkEnd(at(pos))) ++pos;
    put(1, pos - 1, row, kLinkStyle);
    if (pos > len && !ends) return;
    st.openLink = false;
  } else if (st.tagBeforeDot) {
    size_t d = text.find(u'.');
    if (d == String::npos) {
      put(1, len, row, kLinkStyle);
      if (ends) st.tagBeforeDot = false;
      return;
    }
    put(1, int32_t(d) + 1, row, kLinkStyle);
    st.tagBeforeDot = false;
    st.tagAfterDot = true;
    pos = int32_t(d) + 2;
  }
  if (st.tagAfterDot) {
    int32_t from = pos;
    while (pos <= len && !IsTagEnd(at(pos))) ++pos;
    put(from, pos - 1, row, kLinkStyle);
    st.tagAfterDot = pos > len && !ends;
    if (st.tagAfterDot) return;
  }
  while (pos <= len) {
    if (pos > resume.until) return;
    if (resume.starts && pos >= (resume.starts->empty() ? 1 : resume.starts->back()) + int32_t(LongRows::kStep))
      resume.starts->push_back(pos);
    if (html) {
      if (at(pos) == u'<') {
        int32_t start = pos++;
        while (pos <= len && at(pos) != u'>') ++pos;
        put(start, std::min(pos, len), row, kHtmlStyle);
        st.openTag = pos > len && !ends;
      } else if (at(pos) == u'>') {
        put(1, pos, row, kHtmlStyle);
        ++pos;
      }
    }
    if (pos <= len && mayStart(pos) &&
        (prefix(pos, u"http://") || prefix(pos, u"https:/") || prefix(pos, u"mailto:") || prefix(pos, u"mail:"))) {
      int32_t start = pos;
      pos = std::min(pos + 5, len + 1);
      while (pos <= len && !IsLinkEnd(at(pos))) ++pos;
      put(start, pos - 1, row, kLinkStyle);
      st.openLink = pos > len && !ends;
    }
    if (pos <= len && at(pos) == u't' && prefix(pos, u"tag:")) {
      int32_t start = pos;
      pos += 4;
      size_t d = pos <= len ? text.find(u'.', size_t(pos - 1)) : String::npos;
      if (d == String::npos) {
        if (!ends) st.tagBeforeDot = true;
        put(start, len, row, kLinkStyle);
        break;
      }
      pos = int32_t(d) + 2;
      while (pos <= len && !IsTagEnd(at(pos))) ++pos;
      put(start, pos - 1, row, kLinkStyle);
      st.tagAfterDot = pos > len && !ends;
    }
    ++pos;
  }
}

// The first row of the logical line holding `row`.
int32_t LineTop(TQWStrings& rows, int32_t row) {
  RowReader read(rows);
  while (row > 0 && !ChkEndCode(read(row - 1))) --row;
  return row;
}

}  // namespace

// The recogniser's state at the start of rows it has read. The state at
// a row depends on the rows above it in its logical line and on the first
// units of the row itself (looked ahead into), so a change from row r on
// leaves the states of the rows above r good: in a long wrapped line the
// rows in view are coloured without reading the line from its start again.
class RowScanStates {
 public:
  void Sync(TQWStrings& rows, bool html) {
    if (&rows != list_ || html != html_) {
      at.clear();
      list_ = &rows;
      html_ = html;
    } else if (int32_t from = rows.RowsChangedSince(stamp_); from != INT32_MAX) {
      at.erase(at.lower_bound(from), at.end());
    }
    stamp_ = rows.RowsStamp();
    if (at.size() > (size_t(1) << 20)) at.clear();
  }
  std::map<int32_t, ScanState> at;

 private:
  const TQWStrings* list_ = nullptr;
  uint64_t stamp_ = 0;
  bool html_ = false;
};

void TQWEdit::ColorPrintText(int32_t index1, int32_t index2) {
  ColorPrintTextRC(index1, index2, TRect{-1, -1, -1, -1});
}

void TQWEdit::ColorPrintTextRC(int32_t index1, int32_t index2, const TRect& RC) {
  if (!Fcolorprintf || !HandleAllocated()) return;
  int32_t n = FLines->Count();
  if (n == 0 || index1 >= n) return;
  index1 = std::max(index1, 0);
  index2 = std::min(index2, n - 1);
  TCanvas& c = Canvas();
  c.SetBkColor(FBGColor);
  c.Brush().SetColor(FBGColor);
  ScanState st;
  PieceSink put = [&](int32_t x1, int32_t x2, int32_t row, TFontStyles style) {
    if (x2 >= x1 && row >= index1) ColorWriteStr(x1, x2, row, RC, style);
  };
  const int32_t top = LineTop(*FLines, index1);
  if (index1 == index2 && top == index1 && RC.Left != -1 && !FShowHTMLTagColor) {
    // A long row that is a logical line of its own, drawn inside RC: the
    // recogniser resumes at a kept step start before the part in view and
    // stops after it.
    const TStringList* direct = FLines->DirectRows();
    String copy;
    const String& s = direct && index1 < direct->Count() ? direct->Ref(index1) : (copy = FLines->Get(index1));
    if (s.size() >= FLongRowUnits && ChkEndCode(s)) {
      LongRows::Row& kept = KeptRows().Get(index1, s, c, Ftabcount, RowStamp(index1, s));
      const int32_t origin = iCLeftOfs - CLLeftOfs;
      const int32_t first = int32_t(kept.CutBefore(RC.Left - origin).index) + 1;
      const int32_t last = int32_t(kept.CutAfter(RC.Right - origin, s.size())) + 1;
      ScanResume resume;
      resume.starts = &kept.scanStarts;
      auto k = std::upper_bound(kept.scanStarts.begin(), kept.scanStarts.end(), first);
      if (k != kept.scanStarts.begin()) resume.from = *(k - 1);
      resume.until = last;
      // Across the line's end code no prefix matches: no next row.
      ScanRow(s, String(), index1, false, st, put, resume);
      c.Font().SetStyle(0);
      return;
    }
  }
  const TStringList* direct = FLines->DirectRows();
  auto rowAt = [&](int32_t r, String& tmp) -> const String& {
    if (direct && r < direct->Count()) return direct->Ref(r);
    return tmp = FLines->Get(r);
  };
  if (!FScanStates) FScanStates = std::make_shared<RowScanStates>();
  RowScanStates& states = *FScanStates;
  states.Sync(*FLines, FShowHTMLTagColor);
  if (!FKeepScanStates) states.at.clear();
  // From the last row at or above index1 in the line whose state is kept.
  int32_t from = top;
  if (auto k = states.at.upper_bound(index1); k != states.at.begin() && std::prev(k)->first >= top) {
    from = std::prev(k)->first;
    st = std::prev(k)->second;
  }
  const String none;
  String tmp, tmpNext;
  for (int32_t r = from; r <= index2; ++r) {
    states.at[r] = st;
    const String& s = rowAt(r, tmp);
    const String& next = r + 1 < n ? rowAt(r + 1, tmpNext) : none;
    ScanRow(s, next, r, FShowHTMLTagColor, st, put);
  }
  c.Font().SetStyle(0);
}

void TQWEdit::ColorWriteStr(int32_t x1, int32_t x2, int32_t row, const TRect& RC, TFontStyles style) {
  if (row < CLTopOfs) return;
  TCanvas& c = Canvas();
  const TStringList* direct = FLines->DirectRows();
  if (direct && row < direct->Count() && direct->Ref(row).size() >= FLongRowUnits) {
    ColorWriteLongRow(x1, x2, row, RC, style, direct->Ref(row));
    return;
  }
  c.Font().SetStyle(style);
  String t = FLines->Get(row);
  int32_t y = iCTopOfs + (row - CLTopOfs) * AFontsizeY;
  int32_t origin = iCLeftOfs - CLLeftOfs;
  auto width = [&](int32_t n) {
    return c.TextWidth(TabtoSpace(t.substr(0, size_t(std::clamp(n, 0, int32_t(t.size()))))));
  };
  int32_t a = std::max(iCLeftOfs, origin + width(x1 - 1));
  int32_t b = origin + width(x2);
  TRect r;
  if (RC.Left == -1) {
    r = TRect{a, y, b, y + FontSizeY};
  } else {
    if (y != RC.Top) return;
    if (Fselflug) a = std::max(RC.Left, a);
    r = TRect{a, y, std::min(RC.Right, b), y + FontSizeY};
  }
  if (a <= r.Right && r.Left <= b && r.Left < r.Right) {
    c.SetTextColor(FURLColor);
    c.SetBkMode(OPAQUE);
    c.TextRect(r, origin, y, DelEndCode(TabtoSpace(t)));
  }
}

void TQWEdit::ColorWriteLongRow(int32_t x1, int32_t x2, int32_t row, const TRect& RC, TFontStyles style,
                                const String& t) {
  TCanvas& c = Canvas();
  // Measured in the plain style, as the row is drawn: underlining draws
  // over the same advances.
  c.Font().SetStyle(0);
  LongRows::Row& kept = KeptRows().Get(row, t, c, Ftabcount, RowStamp(row, t));
  c.Font().SetStyle(style);
  const int32_t n = int32_t(t.size());
  const int32_t y = iCTopOfs + (row - CLTopOfs) * AFontsizeY;
  const int32_t origin = iCLeftOfs - CLLeftOfs;
  int32_t a = std::max(iCLeftOfs, origin + kept.At(size_t(std::clamp(x1 - 1, 0, n))).x);
  int32_t b = origin + kept.At(size_t(std::clamp(x2, 0, n))).x;
  TRect r;
  if (RC.Left == -1) {
    r = TRect{a, y, b, y + FontSizeY};
  } else {
    if (y != RC.Top) return;
    if (Fselflug) a = std::max(RC.Left, a);
    r = TRect{a, y, std::min(RC.Right, b), y + FontSizeY};
  }
  if (!(a <= r.Right && r.Left <= b && r.Left < r.Right)) return;
  // The text under r and a margin, cut between clusters, where the whole
  // row's output would put it.
  const size_t textLen = LongRows::TextEnd(t);
  const int32_t margin = 8 * std::max<int32_t>(AFontsizeY, 1);
  LongRows::Point from = kept.CutBefore(r.Left - origin - margin);
  if (from.index > textLen) from = kept.At(textLen);
  const size_t to = std::max(from.index, kept.CutAfter(r.Right - origin + margin, textLen));
  TTabPointBuff buf;
  c.SetTextColor(FURLColor);
  c.SetBkMode(OPAQUE);
  c.TextRect(r, origin + from.x, y, kept.Expand(from, to, buf));
}

// Walks L units of the text from column x of row y; returns the row where
// the span ends and sets endX to the column after it there.
static int32_t WalkSpan(TQWStrings& rows, int32_t x, int32_t y, int32_t L, int32_t& endX) {
  int32_t n = rows.Count();
  int32_t left = L;
  int32_t row = y;
  int32_t size = int32_t(rows.Get(row).size());
  int32_t took = std::min(left, std::max(0, size - x));
  left -= took;
  endX = x + took;
  while (left > 0 && row + 1 < n) {
    ++row;
    took = std::min(left, int32_t(rows.Get(row).size()));
    left -= took;
    endX = took;
  }
  return row;
}

void TQWEdit::SetTxtColor(int32_t x, int32_t y, int32_t L, TColor FontColor, TColor BackColor, bool crNormalF) {
  int32_t n = FLines->Count();
  if (y < 0 || y >= n || L <= 0 || x < 0) return;
  int32_t endX = 0;
  int32_t endRow = WalkSpan(*FLines, x, y, L, endX);
  if (crNormalF) {
    HideOwnCaret();
    ClearText2(indexclr, y, endRow);
    ShowOwnCaret();
    return;
  }
  const int32_t gx = FGCurposX, gy = FGCurposy, cx = FCurposX, cy = FCurposY, ox = OldFx, oy = Oldfy;
  FGCurposX = x;
  FGCurposy = y;
  OldFx = x;
  Oldfy = y;
  FCurposX = endX;
  FCurposY = endRow;
  const TColor font = Font().Color(), sel = FSelColor, creof = FCREOFcolor;
  const bool box = FBoxSelmode;
  FBoxSelmode = false;
  FSelColor = BackColor;
  Font().SetColor(Inverse(FontColor));
  TXTSel(FCurposX, FCurposY, false);
  FBoxSelmode = box;
  FCREOFcolor = creof;
  FSelColor = sel;
  Font().SetColor(font);
  FCurposX = cx;
  FCurposY = cy;
  Oldfy = oy;
  OldFx = ox;
  FGCurposy = gy;
  FGCurposX = gx;
}

void TQWEdit::SetTxtColor2(int32_t x, int32_t y, int32_t L, TColor FontColor, TColor BackColor, bool UlineF,
                           int32_t dx1, int32_t dy1, int32_t dx2, int32_t dy2) {
  SetTxtColor3(x, y, L, FontColor, BackColor, UlineF, false, false, dx1, dy1, dx2, dy2);
}

void TQWEdit::SetTxtColor3(int32_t x, int32_t y, int32_t L, TColor FontColor, TColor BackColor, bool UlineF, bool BoldF,
                           bool ItalicF, int32_t dx1, int32_t dy1, int32_t dx2, int32_t dy2) {
  if (AllFselflug || !ISDrawLine(y) || !HandleAllocated()) return;
  TCanvas& c = Canvas();
  c.Font().SetStyle(
      TFontStyles((UlineF ? 1 << fsUnderline : 0) | (BoldF ? 1 << fsBold : 0) | (ItalicF ? 1 << fsItalic : 0)));
  HideOwnCaret();
  c.SetBkColor(BackColor);
  c.SetBkMode(OPAQUE);
  c.SetTextColor(FontColor);
  TRect rc{dx1, dy1, dx2, dy2};
  int32_t left = L;
  for (int32_t n = FLines->Count(); left > 0 && y < n; ++y, x = 0) {
    int32_t before = left;
    ColorWriteStr2(x, y, left, rc);
    if (left == before) break;  // nothing more to take
  }
  c.Font().SetStyle(0);
  ShowOwnCaret();
}

void TQWEdit::ColorWriteStr2(int32_t x, int32_t y, int32_t& L, const TRect& RC) {
  TCanvas& c = Canvas();
  String t = FLines->Get(y);
  size_t from = std::min(size_t(std::max(x, 0)), t.size());
  String pre = t.substr(0, from);
  String piece = t.substr(from, size_t(std::max(L, 0)));
  L -= int32_t(piece.size());
  if (!ISDrawLine(y)) return;
  int32_t yy = iCTopOfs + (y - CLTopOfs) * AFontsizeY;
  int32_t origin = iCLeftOfs - CLLeftOfs;
  int32_t prew = c.TextWidth(TabtoSpace(pre));
  int32_t a = std::max(iCLeftOfs, origin + prew);
  int32_t b = origin + c.TextWidth(DelEndCode(TabtoSpace(pre + piece)));
  TRect r;
  if (RC.Left == -1) {
    r = TRect{a, yy, b, yy + FontSizeY};
  } else {
    // Cut to the caller's range on both sides, selection or not.
    a = std::max(RC.Left, a);
    r = TRect{a, yy, std::min(RC.Right, b), yy + FontSizeY};
  }
  if (a <= r.Right && r.Left <= b && r.Left < r.Right) {
    TTabPointBuff buf;
    String whole = DelEndCode(TabtoSpace2(t, buf));
    c.TextRect(r, origin, yy, whole);
    zspacedraw(r, origin, yy, whole, false, buf);
    // The marks' pen leaves the text colour alone; the next piece of the
    // span is drawn in the same colours.
  }
}

String TQWEdit::GetLimWord(int32_t& Posx, int32_t& posy, const String& LimStr) {
  int32_t n = FLines->Count();
  if (posy < 0 || posy >= n) return String();
  const String delims = LimStr + u" |\t";
  auto isDelim = [&](std::u16string_view ch) { return delims.find(ch) != String::npos; };
  // The character ending at / starting at unit i of s (a pair as one).
  auto before = [](const String& s, size_t i) -> std::u16string_view {
    size_t k = IsPairAt(s.data(), s.size(), i >= 2 ? i - 2 : s.size()) ? 2 : 1;
    return std::u16string_view(s).substr(i - k, k);
  };
  auto after = [](const String& s, size_t i) -> std::u16string_view {
    size_t k = IsPairAt(s.data(), s.size(), i) ? 2 : 1;
    return std::u16string_view(s).substr(i, k);
  };
  String word;
  // Backwards, into earlier wrapped rows of the same logical line.
  {
    int32_t row = posy;
    String s = DelEndCode(FLines->Get(row));
    size_t i = std::min(size_t(std::max(Posx, 0)), s.size());
    String back;
    while (true) {
      if (i == 0) {
        if (row == 0 || ChkEndCode(FLines->Get(row - 1))) break;
        --row;
        s = FLines->Get(row);
        i = s.size();
        continue;
      }
      std::u16string_view ch = before(s, i);
      if (isDelim(ch)) break;
      back.insert(0, ch);
      i -= ch.size();
    }
    word = std::move(back);
  }
  // Forwards, into later wrapped rows.
  int32_t row = posy;
  String s = DelEndCode(FLines->Get(row));
  size_t i = size_t(std::max(Posx, 0));
  bool onDelim = false;
  if (i <= s.size()) {
    while (true) {
      if (i >= s.size()) {
        if (ChkEndCode(FLines->Get(row)) || row + 1 >= n) break;
        ++row;
        s = DelEndCode(FLines->Get(row));
        i = 0;
        continue;
      }
      std::u16string_view ch = after(s, i);
      if (isDelim(ch)) {
        onDelim = true;
        break;
      }
      word.append(ch);
      i += ch.size();
    }
  } else {
    return word;  // beyond the row's text: only the backward walk applies
  }
  if (!onDelim) {
    if (row + 1 >= n) {
      Posx = int32_t(s.size());
      posy = row;
    } else {
      Posx = 0;
      posy = row + 1;
    }
    return word;
  }
  // Skip delimiters, across rows and line ends, to the next word.
  while (true) {
    if (i >= s.size()) {
      if (row + 1 >= n) break;
      ++row;
      s = DelEndCode(FLines->Get(row));
      i = 0;
      continue;
    }
    std::u16string_view ch = after(s, i);
    if (!isDelim(ch)) break;
    i += ch.size();
  }
  Posx = int32_t(i);
  posy = row;
  return word;
}

String TQWEdit::TagSearch(int32_t& Posx, int32_t& posy, bool TopOnlyF) {
  String result;
  int32_t n = FLines->Count();
  if (posy < 0 || posy >= n) {
    posy = -1;
    return result;
  }
  int32_t top = LineTop(*FLines, posy);
  int32_t bottom = posy;
  while (bottom + 1 < n && !ChkEndCode(FLines->Get(bottom))) ++bottom;
  // Links as runs of pieces: a piece at column 1 of a row after a piece
  // that reached its row's end continues the same link.
  struct Piece {
    int32_t x1, x2, row;
  };
  std::vector<std::vector<Piece>> links;
  int32_t lastRowEnd = -1;  // row whose last piece reached the row's end
  ScanState st;
  PieceSink put = [&](int32_t x1, int32_t x2, int32_t row, TFontStyles) {
    if (x2 < x1) return;
    bool continues = x1 == 1 && lastRowEnd == row - 1 && !links.empty();
    if (!continues) links.emplace_back();
    links.back().push_back({x1, x2, row});
    int32_t len = int32_t(DelEndCode(FLines->Get(row)).size());
    lastRowEnd = x2 >= len ? row : -1;
  };
  String next = FLines->Get(top);
  for (int32_t r = top; r <= bottom; ++r) {
    String s = std::move(next);
    next = r + 1 < n ? FLines->Get(r + 1) : String();
    ScanRow(s, next, r, false, st, put);
    if (!TopOnlyF && r > posy + 2) break;
  }
  auto text = [&](const std::vector<Piece>& link) {
    String t;
    for (const Piece& p : link) t += FLines->Get(p.row).substr(size_t(p.x1 - 1), size_t(p.x2 - p.x1 + 1));
    return t;
  };
  if (TopOnlyF) {
    if (!links.empty()) {
      result = text(links.front());
    } else {
      for (int32_t r = top; r <= bottom; ++r) result += FLines->Get(r);
      result = DelEndCode(result);
    }
  } else {
    for (const auto& link : links) {
      bool covers = false, passed = false;
      for (const Piece& p : link) {
        if (p.row == posy && Posx + 1 >= p.x1 && Posx + 1 <= p.x2) covers = true;
        if (p.row > posy || (p.row == posy && p.x1 > Posx + 1)) passed = true;
      }
      if (covers) {
        result = text(link);
        break;
      }
      // A position on no link gives no link, not an earlier one.
      if (passed) break;
    }
  }
  Posx = 0;
  posy = bottom + 1 < n ? bottom + 1 : -1;
  return result;
}

}  // namespace qw

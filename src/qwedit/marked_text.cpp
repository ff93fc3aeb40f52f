// SPDX-License-Identifier: MIT
// Text with its caret and selection marked, to and from a control.
#include "qw/qwedit/marked_text.h"

#include <algorithm>
#include <vector>

#include "qw/QWEdit.h"
#include "qw/QWEditsub.h"

namespace qw {
namespace {

bool IsMark(char16_t c) { return c == u'|' || c == u'[' || c == u']' || c == u'\\'; }

// The control's rows as offsets into the marked text: where each row
// starts and how many units of it are text (its CR LF or EOF mark left
// out); a row with a line break adds one LF after its text.
struct RowMap {
  std::vector<int32_t> start, length;
  std::vector<bool> broken;
  String text;

  explicit RowMap(TQWEdit& e) {
    TQWStrings& lines = *e.Lines();
    for (int32_t r = 0; r < lines.Count(); ++r) {
      String row = lines.Get(r);
      bool br = false;
      if (ChkEOFCode(row)) {
        row.pop_back();
      } else if (ChkEOLCode(row)) {
        row.resize(row.size() - 2);
        br = true;
      }
      start.push_back(int32_t(text.size()));
      length.push_back(int32_t(row.size()));
      broken.push_back(br);
      text += row;
      if (br) text += u'\n';
    }
  }
  // A position at or past a broken row's text end but beyond it (the
  // column of its line break) is the start of the next row.
  int32_t Offset(int32_t x, int32_t y) const {
    if (start.empty()) return 0;
    y = std::clamp(y, 0, int32_t(start.size()) - 1);
    x = std::max(x, 0);
    const size_t r = size_t(y);
    if (x > length[r]) return start[r] + length[r] + (broken[r] ? 1 : 0);
    return start[r] + x;
  }
  // The row holding `offset`; at the end of a wrapped row, the start of
  // the next one.
  void Position(int32_t offset, int32_t& x, int32_t& y) const {
    x = y = 0;
    for (size_t r = 0; r < start.size(); ++r) {
      const bool last = r + 1 == start.size();
      const int32_t end = start[r] + length[r];
      if (offset < end || (offset == end && (broken[r] || last))) {
        x = offset - start[r];
        y = int32_t(r);
        return;
      }
    }
    if (!start.empty()) {
      y = int32_t(start.size()) - 1;
      x = length.back();
    }
  }
};

}  // namespace

bool ParseMarkedText(const String& marked, MarkedText& out, std::string* why) {
  auto fail = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  MarkedText m;
  int32_t bar = -1, open = -1, close = -1;
  int32_t bar_in = -1;  // the bar's index in `marked`, to tell where it stands
  int32_t open_in = -1, close_in = -1;
  for (size_t i = 0; i < marked.size(); ++i) {
    const char16_t c = marked[i];
    if (c == u'\\' && i + 1 < marked.size() && IsMark(marked[i + 1])) {
      m.text += marked[++i];
      continue;
    }
    const int32_t at = int32_t(m.text.size());
    if (c == u'|') {
      if (bar >= 0) return fail("more than one caret |");
      bar = at;
      bar_in = int32_t(i);
    } else if (c == u'[') {
      if (open >= 0) return fail("more than one [");
      open = at;
      open_in = int32_t(i);
    } else if (c == u']') {
      if (close >= 0) return fail("more than one ]");
      if (open < 0) return fail("] before [");
      close = at;
      close_in = int32_t(i);
    } else {
      m.text += c;
    }
  }
  if ((open >= 0) != (close >= 0)) return fail("a [ without its ]");
  if (open >= 0) {
    m.anchor = open;
    m.caret = close;
    if (bar >= 0) {
      // The bar stands just inside one of the brackets.
      if (bar_in == open_in + 1)
        std::swap(m.anchor, m.caret);
      else if (bar_in != close_in - 1)
        return fail("a | with a selection stands just inside [ or ]");
    }
  } else {
    m.caret = m.anchor = bar >= 0 ? bar : int32_t(m.text.size());
  }
  out = std::move(m);
  return true;
}

String FormatMarkedText(const MarkedText& m) {
  const int32_t n = int32_t(m.text.size());
  const int32_t caret = std::clamp(m.caret, 0, n), anchor = std::clamp(m.anchor, 0, n);
  const int32_t lo = std::min(caret, anchor), hi = std::max(caret, anchor);
  String r;
  for (int32_t i = 0; i <= n; ++i) {
    if (caret == anchor) {
      if (i == caret) r += u'|';
    } else {
      if (i == hi) r += u']';
      if (i == lo) r += caret == lo ? u"[|" : u"[";
    }
    if (i == n) break;
    if (IsMark(m.text[size_t(i)])) r += u'\\';
    r += m.text[size_t(i)];
  }
  return r;
}

bool SetMarkedText(TQWEdit& e, const String& marked, std::string* why) {
  MarkedText m;
  if (!ParseMarkedText(marked, m, why)) return false;
  String text;
  text.reserve(m.text.size());
  for (char16_t c : m.text) {
    if (c == u'\n') text += u'\r';
    text += c;
  }
  e.SetText(text);
  RowMap rows(e);
  int32_t cx, cy, ax, ay;
  rows.Position(m.caret, cx, cy);
  rows.Position(m.anchor, ax, ay);
  if (m.caret == m.anchor)
    e.CurSet(cx, cy, crNormal);
  else
    e.SetSelLine(ax, ay, cx, cy);
  return true;
}

String MarkedTextOf(TQWEdit& e) {
  RowMap rows(e);
  MarkedText m;
  m.text = rows.text;
  m.caret = m.anchor = rows.Offset(e.CurposX(), e.CurposY());
  int32_t x1, y1, x2, y2;
  if (e.GetSelLine(x1, y1, x2, y2)) {
    const int32_t lo = rows.Offset(x1, y1), hi = rows.Offset(x2, y2);
    if (m.caret == hi)
      m.anchor = lo;
    else if (m.caret == lo)
      m.anchor = hi;
    else {
      m.anchor = lo;
      m.caret = hi;
    }
  }
  return FormatMarkedText(m);
}

}  // namespace qw

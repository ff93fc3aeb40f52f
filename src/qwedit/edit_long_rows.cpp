// SPDX-License-Identifier: MIT
// The kept measures of long rows: points every kStep units along a row
// (units, pixel x, tab walk), found again by comparing the row's text.
#include "edit_long_rows.h"

#include <algorithm>
#include <cstring>

#include "qw/platform/backend.h"
#include "qw/platform/clusters.h"

namespace qw {
namespace {

// Kept rows and the units they hold, at most.
constexpr size_t kMaxRows = 64;
// That is 64 MiB of text at two bytes a unit. Get trims to it when it adds a row and spares the
// new row, so a single longer row is still kept.
constexpr size_t kMaxUnits = size_t(32) << 20;

constexpr bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
constexpr bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// Units at the start of a and b that are the same: block by block with
// memcmp, then unit by unit in the block that differs.
size_t CommonHead(const String& a, const String& b) {
  constexpr size_t kBlock = 512;
  const size_t n = std::min(a.size(), b.size());
  size_t i = 0;
  while (i + kBlock <= n && std::memcmp(a.data() + i, b.data() + i, kBlock * sizeof(char16_t)) == 0) i += kBlock;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

// The same at the ends, at most `limit` units.
size_t CommonTail(const String& a, const String& b, size_t limit) {
  constexpr size_t kBlock = 512;
  const char16_t* ea = a.data() + a.size();
  const char16_t* eb = b.data() + b.size();
  size_t k = 0;
  // The limit keeps both pointers inside their texts: Update passes what the shorter text has left
  // after the common head.
  while (k + kBlock <= limit && std::memcmp(ea - k - kBlock, eb - k - kBlock, kBlock * sizeof(char16_t)) == 0)
    k += kBlock;
  while (k < limit && ea[-ptrdiff_t(k) - 1] == eb[-ptrdiff_t(k) - 1]) ++k;
  return k;
}

}  // namespace

int32_t LongRows::RunWidth(const char16_t* s, size_t n) {
  int32_t w = 0;
  for (size_t i = 0; i < n; ++i) {
    size_t units;
    w += Advance(CodePointAt(s, n, i, units));
    i += units - 1;
  }
  return w;
}

void LongRows::Row::WalkTo(Point& p, size_t to) {
  const char16_t* s = text_.data();
  const size_t n = text_.size();
  const int32_t T = owner_->tabcount_;
  const int32_t space = owner_->Advance(u' ');
  while (p.index < to) {
    size_t end = std::min(to, p.index + kStep);
    // An end inside a surrogate pair moves on by one, so p may finish one unit past `to`: with a
    // pair at units 4 and 5, a walk to 5 ends at 6.
    if (end < n && IsLow(s[end]) && IsHigh(s[end - 1])) ++end;
    tabs::WalkTabs(
        s, p.index, end, T, p.walk, [&](size_t a, size_t b) { p.x += owner_->RunWidth(s + a, b - a); },
        [&](size_t, int32_t spaces) {
          p.x += spaces * space;
          ++p.tabs;
        });
    p.index = end;
    // A walk over ground already covered adds nothing, which keeps points_ ascending. It needs
    // points_ to hold at least the row start.
    if (p.index >= points_.back().index + kStep) points_.push_back(p);
  }
}

void LongRows::Row::Measure() {
  // WalkTo reads points_.back(), so the row start has to be there first. A row of 3000 units
  // without pairs ends with points at 0, 1024 and 2048.
  points_.assign(1, Point{});
  Point p;
  WalkTo(p, text_.size());
  width_ = p.x;
}

void LongRows::Row::Update(const String& s, size_t knownHead, size_t knownTail) {
  const size_t n0 = text_.size(), n1 = s.size();
  size_t head = knownHead != SIZE_MAX ? knownHead : CommonHead(text_, s);
  if (head == n0 && n0 == n1) return;
  // Never split a surrogate pair: widths add up over code points only.
  if (head > 0 && IsHigh(text_[head - 1])) --head;
  // Head and tail must not overlap. From "aa" to "aaa" the head is 2 and the limit 0, so the
  // change is one unit inserted at 2.
  size_t tail = knownTail != SIZE_MAX ? std::min(knownTail, std::min(n0, n1) - head)
                                      : CommonTail(text_, s, std::min(n0, n1) - head);
  size_t e0 = n0 - tail, e1 = n1 - tail;
  if (tail > 0 && ((e0 > 0 && IsHigh(text_[e0 - 1])) || (e1 > 0 && IsHigh(s[e1 - 1])))) {
    ++e0;
    ++e1;
  }
  // A tab after the change may now stand at another column: then the
  // whole row is measured again.
  const bool tabAfter =
      std::find(text_.begin() + ptrdiff_t(head), text_.end(), u'\t') != text_.end() ||
      std::find(s.begin() + ptrdiff_t(head), s.begin() + ptrdiff_t(e1), u'\t') != s.begin() + ptrdiff_t(e1);
  // The old text was searched to its end but the new one only to e1, because the tail is the same
  // in both.
  if (tabAfter) {
    text_ = s;
    Measure();
    return;
  }
  // This has to come before the replace, since the old run is read from text_. From "abc" to
  // "abXc" head and e0 are 2 and e1 is 3, so the width grows by the advance of X.
  width_ += owner_->RunWidth(s.data() + head, e1 - head) - owner_->RunWidth(text_.data() + head, e0 - head);
  text_.replace(head, e0 - head, s, head, e1 - head);
  auto keep =
      std::upper_bound(points_.begin(), points_.end(), head, [](size_t i, const Point& p) { return i < p.index; });
  // A point at head itself stays, as it depends only on the units before it, and so does the row
  // start. WalkTo makes the dropped ones again when a question reaches past them.
  points_.erase(keep, points_.end());
  // The recogniser reads a few units past where it resumes.
  while (!scanStarts.empty() && size_t(scanStarts.back()) + 16 > head) scanStarts.pop_back();
}

LongRows::Point LongRows::Row::At(size_t index) {
  const size_t n = text_.size();
  index = std::min(index, n);
  if (index > 0 && index < n && IsLow(text_[index]) && IsHigh(text_[index - 1])) --index;
  auto it =
      std::upper_bound(points_.begin(), points_.end(), index, [](size_t i, const Point& p) { return i < p.index; });
  Point p = *(it - 1);
  WalkTo(p, index);
  return p;
}

LongRows::Point LongRows::Row::CutBefore(int32_t px) {
  const char16_t* s = text_.data();
  const size_t n = text_.size();
  // Points reach past px (or the row's end) first.
  while (points_.back().x <= px && points_.back().index < n) {
    // A copy, because WalkTo may push to points_ and move its storage.
    Point p = points_.back();
    WalkTo(p, std::min(n, p.index + kStep));
    // WalkTo keeps no point for a last stretch shorter than kStep. Without this one at the row's
    // end the loop would never finish.
    if (p.index == n && points_.back().index < n) points_.push_back(p);
  }
  // No point lies left of 0, so the search below would return begin() and k would wrap around.
  if (px < 0) return points_.front();
  auto safe = [&](size_t i) { return i == 0 || i >= n || !clusters::MayJoin(s, n, i); };
  auto it = std::upper_bound(points_.begin(), points_.end(), px, [](int32_t x, const Point& p) { return x < p.x; });
  size_t k = size_t(it - points_.begin()) - 1;
  while (k > 0 && !safe(points_[k].index)) --k;
  Point p = points_[k], best = p;
  // One character (or tab) at a time up to px.
  const int32_t T = owner_->tabcount_;
  const int32_t space = owner_->Advance(u' ');
  while (p.index < n) {
    Point q = p;
    size_t step = IsHigh(s[q.index]) && q.index + 1 < n && IsLow(s[q.index + 1]) ? 2 : 1;
    tabs::WalkTabs(
        s, q.index, q.index + step, T, q.walk, [&](size_t a, size_t b) { q.x += owner_->RunWidth(s + a, b - a); },
        [&](size_t, int32_t spaces) {
          q.x += spaces * space;
          ++q.tabs;
        });
    q.index += step;
    // Only going past px stops the walk, so characters without width at px are still taken in.
    // With advances of 10 and px 25, the places at 10 and 20 pass, 30 stops, and the last safe one
    // is returned.
    if (q.x > px) break;
    p = q;
    if (safe(p.index)) best = p;
  }
  return best;
}

size_t LongRows::Row::CutAfter(int32_t px, size_t limit) {
  const char16_t* s = text_.data();
  const size_t n = std::min(limit, text_.size());
  Point p = CutBefore(px);
  // The whole text's length goes to MayJoin, not the limit, while the limit itself always counts
  // as a cut so that the loop ends there.
  auto safe = [&](size_t i) { return i >= n || !clusters::MayJoin(s, text_.size(), i); };
  // Past px by whole characters, then on to the next cut.
  while (p.index < n && (p.x <= px || !safe(p.index))) {
    size_t step = IsHigh(s[p.index]) && p.index + 1 < n && IsLow(s[p.index + 1]) ? 2 : 1;
    Point q = p;
    WalkTo(q, p.index + step);
    p = q;
  }
  // A pair across the limit, or a start already beyond it, can leave p.index greater than n.
  return std::min(p.index, n);
}

String LongRows::Row::Expand(const Point& a, size_t b, TTabPointBuff& buf) {
  const char16_t* s = text_.data();
  b = std::min(b, text_.size());
  const int32_t space = owner_->Advance(u' ');
  String out;
  out.reserve(b - std::min(a.index, b) + 16);
  size_t slot = 0;
  int32_t tabs = a.tabs;
  int32_t width = a.x;
  size_t measured = 0;
  tabs::Walk walk = a.walk;
  tabs::WalkTabs(
      s, a.index, std::max(a.index, b), owner_->tabcount_, walk, [&](size_t x, size_t y) { out.append(s + x, y - x); },
      [&](size_t, int32_t n) {
        // Only the text since the last tab is measured. For "ab" and a tab of 2 spaces, all
        // advances 10, from the row start: 20 and 20 are recorded, and width goes on from 40.
        width += owner_->RunWidth(out.data() + measured, out.size() - measured);
        int32_t spaces = n * space;
        // As TabtoSpace2 does: the first 100 tabs of the row are recorded.
        if (tabs < 100) {
          buf[slot] = width;
          buf[slot + 1] = spaces;
          slot += 2;
        }
        ++tabs;
        out.append(size_t(n), u' ');
        width += spaces;
        measured = out.size();
      });
  // The end mark follows up to 100 pairs, so buf needs room for 201 entries.
  buf[slot] = -1;
  return out;
}

void LongRows::Edited(int32_t y, uint64_t before, uint64_t after, size_t x1, size_t x2, const String& s) {
  auto it = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.y_ == y; });
  // Unless the kept row is exactly the one that was edited, nothing is touched: its old stamp
  // stays and the next Get compares the text.
  if (it == rows_.end() || it->stamp_ == 0 || it->stamp_ != before || it->generation_ != generation_) return;
  const size_t n0 = it->text_.size();
  if (x1 > x2 || x2 > n0) return;
  // Units before x1 and from x2 on are unchanged: with x1 3, x2 5 and 10 units, the head is 3 and
  // the tail 5.
  it->Update(s, x1, n0 - x2);
  it->stamp_ = after;
}

LongRows::Row& LongRows::Get(int32_t y, const String& s, TCanvas& canvas, int32_t tabcount, uint64_t stamp) {
  TFont& f = canvas.Font();
  Key key;
  key.backend = &CurrentBackend();
  key.name = f.Name();
  key.height = f.Height();
  key.charset = int32_t(f.Charset());
  key.pitch = int32_t(f.Pitch());
  key.bold = (f.Style() & (1 << fsBold)) != 0;
  key.italic = (f.Style() & (1 << fsItalic)) != 0;
  key.tabcount = std::max(1, tabcount);
  if (!(key == key_) || generation_ == 0) {
    key_ = std::move(key);
    // Kept rows are not measured here; each is found stale by its generation when it is next asked
    // for.
    ++generation_;
    tabcount_ = key_.tabcount;
    widths_.Bind(FontFaceOf(f.Handle()));
  }
  auto it = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.y_ == y; });
  if (it != rows_.end()) {
    // Splicing moves the list node without copying the Row, so references to it stay valid.
    rows_.splice(rows_.begin(), rows_, it);
    Row& r = rows_.front();
    if (r.generation_ != generation_) {
      r.generation_ = generation_;
      r.text_ = s;
      r.scanStarts.clear();
      r.Measure();
    } else if (stamp == 0 || stamp != r.stamp_ || s.size() != r.text_.size()) {
      r.Update(s);
    }
    r.stamp_ = stamp;
    return r;
  }
  rows_.emplace_front();
  Row& r = rows_.front();
  r.owner_ = this;
  r.y_ = y;
  r.generation_ = generation_;
  r.stamp_ = stamp;
  r.text_ = s;
  r.Measure();
  size_t units = 0;
  for (auto i = rows_.begin(); i != rows_.end(); ++i) {
    units += i->text_.size();
    // The first row over either bound goes with all the less recently used ones behind it, and
    // references to them end here.
    if (i != rows_.begin() && (units > kMaxUnits || size_t(std::distance(rows_.begin(), i)) >= kMaxRows)) {
      rows_.erase(i, rows_.end());
      break;
    }
  }
  return r;
}

}  // namespace qw

// SPDX-License-Identifier: MIT
// Seeded random soak of the editor on the headless fixed-cell engine: texts
// of every kind of character, wrap and window changes, caret moves, scroll
// messages, row edits and file round trips, checked after every step
// against a plain model of the text and the row model's invariants.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "edit_window_fixture.h"
#include "qw/platform/clusters.h"
#include "qw/platform/messages.h"
#include "qw/platform/strutil.h"
#include "text_model.h"

namespace qw::test {
namespace {

// Opens protected state to the checks: the free caret switch and the caret's pixel row. It adds no
// members of its own.
class SoakEdit : public ViewEdit {
 public:
  using ViewEdit::ViewEdit;
  bool FreeCaret() const { return FFreeCaretMode; }
  int32_t CaretPixY() const { return curpixy; }
};

// What the control makes of an assigned text: cut at the first U+0000,
// every CR, LF or CR LF a CR LF.
String Normalized(const String& v) {
  String out;
  // Each break character is judged together with its successor, so CR LF counts once but LF CR
  // counts twice: "a\n\rb" becomes a, CR LF, CR LF, b.
  for (size_t i = 0; i < v.size() && v[i] != 0; ++i) {
    if (v[i] == u'\r' || v[i] == u'\n') {
      out += u"\r\n";
      if (v[i] == u'\r' && i + 1 < v.size() && v[i + 1] == u'\n') ++i;
    } else {
      out += v[i];
    }
  }
  return out;
}

// Source of every random choice that shapes a run. Each draw advances the one generator, so
// adding, removing or reordering a draw changes all later steps of a seed. The standard leaves the
// distribution's algorithm open, so a seed replays the same steps only with the same standard
// library.
class Soak {
 public:
  Soak(uint32_t seed, const std::string& dir, bool rules = false) : rules(rules), rng_(seed), dir_(dir) {}
  const bool rules;  // pieces for the line-breaking rules too

  // Both bounds are included and lo must not exceed hi, so a caller picking an index from a list
  // needs a non-empty list.
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  // The draw lies in 0 to 99, so Coin(25) is true for 0 to 24, a quarter of the time.
  bool Coin(int percent = 50) { return Pick(0, 99) < percent; }

  // A piece of one kind of character; long lines come from repeating it.
  String Piece(bool breaks) {
    // The mix covers half-width and full-width characters, tabs, half-width katakana and surrogate
    // pairs, because cell widths and wrap points differ between them.
    static const char16_t* const kPieces[] = {
        u"abc", u"Hello",  u"x1",         u"42",         u",.;",          u" ",      u"  ", u"\t",
        u"\tq", u"あいう", u"かな",       u"カタカナ",   u"漢字",         u"日本語", u"　", u"、。",
        u"ｱｲｳ", u"ﾃｷｽﾄﾞ",  u"\U00020BB7", u"\U0001F600", u"a\U00020BB7b", u"ー"};
    static const char16_t* const kRulePieces[] = {u"「引用」", u"、", u"。」", u"っ", u"（注）", u"ーー", u"word,"};
    // Without `rules` the coin is not tossed at all, so this line then costs one draw instead of
    // two.
    String p = rules && Coin(25) ? kRulePieces[Pick(0, int(std::size(kRulePieces)) - 1)]
                                 : kPieces[Pick(0, int(std::size(kPieces)) - 1)];
    // The count is drawn once, before the loop. "Hello" repeated 10 to 60 times gives 50 to 300
    // units, enough to wrap at any column from 10 to 80.
    if (Coin(8)) {
      String r;
      for (int i = Pick(10, 60); i > 0; --i) r += p;
      p = r;
    }
    if (breaks && Coin(25)) {
      // Of ten values, 0 to 6 give CR LF, 7 a lone CR, and 8 and 9 a lone LF. The lone ones make
      // Normalized differ from the raw text.
      int k = Pick(0, 9);
      p += k < 7 ? u"\r\n" : k < 8 ? u"\r" : u"\n";
      if (Coin(20)) p += u"\r\n";  // an empty line
    }
    return p;
  }
  String MakeText() {
    String t;
    for (int i = Pick(0, 40); i > 0; --i) t += Piece(true);
    return t;
  }
  // No piece here carries a break, so the result stays one logical line and can go into the
  // model's line list as a single entry. Zero pieces give an empty line.
  String MakeLine() {
    String t;
    for (int i = Pick(0, 8); i > 0; --i) t += Piece(false);
    return t;
  }

  std::mt19937 rng_;
  std::string dir_;
};

// Every code of the files round trip that can hold `t`.
std::vector<TCharCode> CodesFor(const String& t) {
  // The Unicode codes are offered for every text, so the list is never empty and picking an index
  // from it is valid.
  std::vector<TCharCode> codes = {cdUTF_8_BOM,    cdUTF_8,    cdUTF_16LE_BOM, cdUTF_16LE,
                                  cdUTF_16BE_BOM, cdUTF_16BE, cdUTF_7};
  bool pairs = false, halfKana = false;
  for (char16_t c : t) {
    // One surrogate half anywhere rules out all three Japanese legacy codes below; half-width
    // katakana rules out only cdJIS. A code that lost a character would make the loaded text
    // differ from the model.
    pairs |= IsHigh(c) || IsLow(c);
    halfKana |= c >= 0xFF61 && c <= 0xFF9F;
  }
  if (!pairs) {
    codes.push_back(cdSJis);
    codes.push_back(cdEUC);
    if (!halfKana) codes.push_back(cdJIS);
  }
  return codes;
}

class EditSoakTest : public ViewTest {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/qw_edit_soakXXXXXX";
    // mkdtemp writes the final name into the array, which is why it is a writable local and not a
    // pointer to a literal.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    ViewTest::TearDown();
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }

  // The cast holds only after Run has put a SoakEdit into `edit`.
  SoakEdit& E() { return static_cast<SoakEdit&>(*edit); }

  // Every invariant; a failure message names what broke.
  std::string Check(const String& model) {
    // The first broken rule ends the check, and an empty string means all hold. Text and rows come
    // first because the later checks index rows by the caret and by sampled positions.
    SoakEdit& e = E();
    std::ostringstream why;
    if (e.Text() != model) {
      why << "Text differs from the model: got \"" << Utf16ToUtf8(e.Text()) << "\", want \"" << Utf16ToUtf8(model)
          << "\"";
      return why.str();
    }
    int32_t n = e.axLinesCount();
    if (n < 1) return "no rows";
    for (int32_t i = 0; i < n; ++i) {
      String r = e.axLines(i);
      bool last = i == n - 1;
      // The last row must end in U+0000 and no other row may contain one: "ab\r\ncd" is held as
      // "ab\r\n" and "cd" plus the mark.
      if (last ? (r.empty() || r.back() != 0) : r.find(u'\0') != String::npos)
        return "row " + std::to_string(i) + ": EOF mark misplaced";
      String body = last ? r.substr(0, r.size() - 1) : r;
      bool eol = body.size() >= 2 && body.compare(body.size() - 2, 2, u"\r\n") == 0;
      // A row without CR LF is a piece of a wrapped line, so it is legal only with word wrap on
      // and with some text in it. The last row is exempt, as the text may end without a break.
      if (!last && !eol && (!e.WordWrap() || body.empty()))
        return "row " + std::to_string(i) + ": neither CR LF nor a non-empty continuation row";
      if (eol) body.resize(body.size() - 2);
      if (body.find_first_of(u"\r\n") != String::npos) return "row " + std::to_string(i) + ": stray CR or LF";
      if (!body.empty() && IsHigh(body.back()) && !last && !eol)
        return "row " + std::to_string(i) + ": a continuation row ends inside a surrogate pair";
    }
    // The caret and the selection's ends.
    struct P {
      const char* what;
      int32_t x, y;
    } ps[] = {{"caret", e.CurposX(), e.CurposY()},
              {"anchor", e.GCurposX(), e.GCurposY()},
              {"selection end", e.ECurposX(), e.ECurposY()}};
    for (const P& p : ps) {
      std::string at = std::string(p.what) + " (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
      if (p.y < 0 || p.y >= n || p.x < 0) return at + " outside the rows";
      String text = DelEndCode(e.axLines(p.y));
      // A position equal to the text's length is legal, being the place behind the last character.
      // Free caret mode lifts the upper limit, so the tests below guard their indexing with the
      // size.
      if (!e.FreeCaret() && p.x > int32_t(text.size())) return at + " beyond its row's text";
      // In "a\U00020BB7b" the units are a, high, low, b: x = 2 fails, while 1 and 3 pass.
      if (p.x > 0 && size_t(p.x) < text.size() && IsLow(text[size_t(p.x)]) && IsHigh(text[size_t(p.x) - 1]))
        return at + " between surrogate halves";
      if (size_t(p.x) < text.size() && !clusters::IsBoundary(text, size_t(p.x)))
        return at + " inside a user-perceived character";
    }
    // Where the caret is drawn follows from where it is.
    TPoint pix = e.GetCurPostoPix(e.CurposX(), e.CurposY());
    if (e.CaretX() != pix.X)
      return "caret pixel x " + std::to_string(e.CaretX()) + ", its position gives " + std::to_string(pix.X);
    // The caret's pixel row counts from the first visible row: row 7 with row 5 on top and a line
    // height of 18 gives 36. A caret scrolled out of view must keep to the same formula.
    if (e.CaretPixY() != (e.CurposY() - e.ClOffsetY()) * e.LineHeight())
      return "caret pixel y " + std::to_string(e.CaretPixY()) + " off its row " + std::to_string(e.CurposY()) +
             " (first visible row " + std::to_string(e.ClOffsetY()) + ")";
    // And back: the pixel where the caret is drawn is the caret's place.
    if (e.CurposY() >= e.ClOffsetY() && e.CurposY() < e.ClOffsetY() + e.ClLineCount()) {
      TPoint back = e.GetPixtoCurpos(pix.X, pix.Y, false);
      if (back.X != e.CurposX() || back.Y != e.CurposY())
        return "the caret's pixel gives (" + std::to_string(back.X) + ", " + std::to_string(back.Y) + ")";
    }
    // A negative VMax counts as 0, so the top row must then be row 0.
    if (e.ClOffsetY() < 0 || e.ClOffsetY() > std::max(0, e.VMax()))
      return "CLTopOfs " + std::to_string(e.ClOffsetY()) + " outside 0 … " + std::to_string(e.VMax());
    if (e.ClOffsetX() < 0) return "CLLeftOfs negative";
    // Row and logical positions convert into each other, and each row
    // belongs to the model's logical line.
    std::vector<String> lines = LinesOf(model);
    // Three random places per call stand in for all positions. They come from the fixture's own
    // generator, so the number of samples does not alter the steps of a seed.
    for (int32_t k = 0; k < 3; ++k) {
      int32_t y = int32_t(rng_() % uint32_t(n));
      int32_t len = int32_t(DelEndCode(e.axLines(y)).size());
      // Taking the remainder by len + 1 lets the row's end be chosen and keeps the divisor above
      // zero for an empty row.
      int32_t x = int32_t(rng_() % uint32_t(len + 1));
      // A place between surrogate halves is not a valid position, so it moves back to the start of
      // the pair.
      if (x > 0 && x < len && IsLow(e.axLines(y)[size_t(x)])) --x;
      int32_t lx = x, ly = y;
      // The conversion works in place, so copies go in and x, y stay for the comparison after the
      // way back.
      e.WtoNcurpos(lx, ly);
      std::string at = "row position (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      if (ly < 0 || ly >= int32_t(lines.size())) return at + " gives line " + std::to_string(ly);
      if (e.GetNonWrapStr(y) != lines[size_t(ly)]) return at + ": GetNonWrapStr is not its line";
      if (lx > int32_t(lines[size_t(ly)].size())) return at + " gives a column past its line";
      int32_t bx = lx, by = ly;
      e.NtoWcurpos(bx, by);
      // Column 0 of a row after a continuation row comes back as the end
      // of that continuation row: the same place in the line.
      bool same = bx == x && by == y;
      // With "aaaaaaaaaabbb" wrapped at 10, row 1 column 0 is line column 10, which comes back as
      // row 0 column 10. Such a row has no line end, so its full size is its text length.
      bool contEnd = x == 0 && by == y - 1 && !ChkEndCode(e.axLines(by)) && bx == int32_t(e.axLines(by).size());
      if (!same && !contEnd)
        return at + " -> (" + std::to_string(lx) + ", " + std::to_string(ly) + ") -> (" + std::to_string(bx) + ", " +
               std::to_string(by) + ")";
    }
    if (!robot.Boxes().empty()) return "message box: " + Utf16ToUtf8(robot.Boxes().back().text);
    return "";
  }

  // Runs one seed: each step applies one random command to the control, updates the model if the
  // text should change, then calls Check. It returns void because FAIL needs that, and FAIL leaves
  // only this function.
  void Run(uint32_t seed, int steps, bool rules = false) {
    Soak s(seed, dir_, rules);
    // The xor gives the sampling generator a different seed from the one that picks the steps.
    rng_.seed(seed ^ 0x9E3779B9u);
    // A new editor for every seed keeps settings of an earlier run from leaking in, so a failing
    // seed can be rerun alone.
    edit = std::make_unique<SoakEdit>(nullptr);
    robot.Place(*edit, 0, 0, 300, 200);
    SoakEdit& e = E();
    e.SetKinsoku(rules);
    e.SetWordBreakLatin(rules);
    String model = Normalized(s.MakeText());
    e.SetText(model);
    std::string last = "start";
    for (int step = 0; step < steps; ++step) {
      // Values 0 to 20 have their own cases and 21 falls to the default. A new case needs a higher
      // bound here, or it takes over the default's value.
      int op = s.Pick(0, 21);
      // Position and visibility are recorded before the command, since the view check after it
      // applies only to a caret that was visible and did move.
      const TPoint was{e.CurposX(), e.CurposY()};
      const bool wasInView = e.CurposY() >= e.ClOffsetY() && e.CurposY() < e.ClOffsetY() + e.ClLineCount() &&
                             e.CaretPixX() >= 0 && e.CaretPixX() <= e.DwclientX();
      std::ostringstream did;
      switch (op) {
        case 0: {
          String v = s.MakeText();
          if (s.Coin(5)) v += String(1, u'\0') + u"gone";
          // The control gets the raw text and the model the normalized one, so this step also
          // tests the conversion of breaks and the cut at U+0000.
          model = Normalized(v);
          e.SetText(v);
          did << "Text := " << v.size() << " units";
          break;
        }
        case 1:
          e.SetWordWrap(!e.WordWrap());
          did << "WordWrap := " << e.WordWrap();
          break;
        case 2: {
          int c = s.Pick(10, 80);
          e.SetColumn(c);
          did << "Column := " << c;
          break;
        }
        case 3: {
          int w = s.Pick(40, 700), h = s.Pick(30, 500);
          e.SetBounds(0, 0, w, h);
          did << "size := " << w << " x " << h;
          break;
        }
        case 4: {
          // Rows and columns reach beyond both ends on purpose. Only the row used to look up a
          // length is clamped; CurSet receives the raw values.
          int y = s.Pick(-2, e.axLinesCount() + 2);
          int x = s.Pick(-3, int(e.axLines(std::clamp(y, 0, e.axLinesCount() - 1)).size()) + 6);
          e.CurSet(x, y, TMoveMode(s.Pick(0, 2)));
          did << "CurSet(" << x << ", " << y << ")";
          break;
        }
        case 5:
        case 6: {
          TCurMoveMode m = s.Coin() ? singlestep : wordstep;
          bool sel = s.Coin(20);
          if (op == 5)
            e.MoveRightCur(m, sel);
          else
            e.MoveLeftCur(m, sel);
          did << (op == 5 ? "Right" : "Left") << (m == wordstep ? " word" : "") << (sel ? " select" : "");
          break;
        }
        case 7: {
          int16_t n = s.Coin() ? 1 : -1;
          e.MoveUPDOWN(n);
          did << "MoveUPDOWN(" << n << ")";
          break;
        }
        case 8: {
          int d = s.Coin() ? 1 : -1;
          e.MovePage(d);
          did << "MovePage(" << d << ")";
          break;
        }
        case 9:
          if (s.Coin()) {
            e.SetHome();
            did << "SetHome";
          } else {
            e.SetEnd();
            did << "SetEnd";
          }
          break;
        case 10:
          if (s.Coin()) {
            e.MoveLinetop();
            did << "MoveLinetop";
          } else {
            e.MoveLineEnd();
            did << "MoveLineEnd";
          }
          break;
        case 11: {
          static const uint32_t codes[] = {SB_LINEUP,     SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN,
                                           SB_THUMBTRACK, SB_TOP,      SB_BOTTOM};
          uint32_t c = codes[s.Pick(0, 6)];
          int pos = s.Pick(0, e.axLinesCount() + 3);
          // The scroll code sits in the low word and the thumb position in the high word, as the
          // Windows message defines it.
          SendMessage(e.Handle(), WM_VSCROLL, WPARAM(c | (uint32_t(pos) << 16)), s.Coin(20) ? 1 : 0);
          did << "WM_VSCROLL " << c << " pos " << pos;
          break;
        }
        case 12: {
          static const uint32_t codes[] = {SB_LINELEFT, SB_LINERIGHT, SB_PAGELEFT, SB_PAGERIGHT, SB_THUMBTRACK};
          uint32_t c = codes[s.Pick(0, 4)];
          int pos = s.Pick(0, 400);
          SendMessage(e.Handle(), WM_HSCROLL, WPARAM(c | (uint32_t(pos) << 16)), s.Coin(20) ? 1 : 0);
          did << "WM_HSCROLL " << c << " pos " << pos;
          break;
        }
        case 13: {
          int16_t delta = int16_t(s.Pick(-3, 3) * 120);
          // The cast through uint16_t keeps a negative delta from spreading its sign: -120 goes
          // into the high word as 0xFF88.
          SendMessage(e.Handle(), WM_MOUSEWHEEL, WPARAM(uint32_t(uint16_t(delta)) << 16), 0);
          did << "wheel " << delta;
          break;
        }
        case 14:
        case 15: {
          // Whole logical lines in or out through the row access, then
          // RefreshLine as the application must.
          std::vector<String> lines = LinesOf(model);
          int32_t k = s.Pick(0, int(lines.size()) - 1);
          int32_t x = 0, y = k;
          // Column 0 of logical line k converts to the first row showing it, which differs from k
          // as soon as an earlier line wraps.
          e.NtoWcurpos(x, y);
          int32_t top = y;
          int32_t end = e.GetWrapendIndex(top);
          bool lastLine = k == int32_t(lines.size()) - 1;
          // The last line is never deleted, only inserted before, so the row with the EOF mark
          // stays and the model keeps at least one line.
          if (op == 14 || lastLine) {
            String line = s.MakeLine();
            e.axLinesInsert(top, line + u"\r\n");
            lines.insert(lines.begin() + k, line);
            did << "axLinesInsert(" << top << ") line " << k;
          } else {
            // Deleting from the bottom up keeps the remaining indices valid: for rows 3 to 5 the
            // order is 5, 4, 3.
            for (int32_t r = end; r >= top; --r) e.axLinesDelete(r);
            lines.erase(lines.begin() + k);
            did << "axLinesDelete rows " << top << " … " << end << " (line " << k << ")";
          }
          e.RefreshLine();
          model = JoinLines(lines);
          break;
        }
        case 16: {
          std::vector<TCharCode> codes = CodesFor(model);
          TCharCode code = codes[size_t(s.Pick(0, int(codes.size()) - 1))];
          TEOLCode eol = TEOLCode(s.Pick(0, 2));
          String path = Utf8ToUtf16(dir_ + "/soak.txt");
          // Written before the file calls, so that a failed save or load can name the code and
          // line end used.
          did << "save and load in code " << int(code) << ", line end " << int(eol);
          if (!e.SaveToFile2(path, code, eol)) {
            last = did.str();
            FAIL() << "seed " << seed << " step " << step << " (" << last << "): save failed";
          }
          TCharCode back = code;
          // The model stays as it was: whichever code and line end were written, Check expects the
          // loaded text to equal the one saved.
          if (!e.LoadFromFile2(path, back)) {
            last = did.str();
            FAIL() << "seed " << seed << " step " << step << " (" << last << "): load failed";
          }
          break;
        }
        case 17:
          e.SetFreeCaretMode(!e.FreeCaret());
          did << "FreeCaretMode := " << e.FreeCaret();
          break;
        case 18:
          e.SetAutoWrap(!e.AutoWrap());
          e.RefreshWrap();
          did << "AutoWrap := " << e.AutoWrap();
          break;
        case 19: {
          // Zero is included, to cover a tab count that could upset a division or a width.
          int t = s.Pick(0, 9);
          e.SetTabCount(uint8_t(t));
          e.ReDesign();
          did << "TabCount := " << t << ", ReDesign";
          break;
        }
        case 20:
          e.SetShowLineNumber(!e.ShowLineNumber());
          e.ReDesign();
          did << "ShowLineNumber := " << e.ShowLineNumber() << ", ReDesign";
          break;
        default: {
          int n = s.Pick(1, 4);
          for (int i = 0; i < n; ++i) e.MoveUPDOWNCOM(s.Coin() ? 1 : -1);
          did << n << " MoveUPDOWNCOM";
          break;
        }
      }
      // Now and then the message loop runs (and paints) between inputs.
      if (s.Coin()) robot.Process();
      std::string why = Check(model);
      // A command that moves a caret in view keeps it in view (one that
      // could not move leaves the view alone; MoveUPDOWNCOM is the
      // scrolls' helper and leaves the view to them).
      bool moved = op >= 4 && op <= 10 && wasInView && (was.X != e.CurposX() || was.Y != e.CurposY());
      // Windows go down to 30 pixels in height, so views of fewer than three rows are left out of
      // this rule.
      if (why.empty() && moved && e.ClLineCount() >= 3 &&
          (e.CurposY() < e.ClOffsetY() || e.CurposY() >= e.ClOffsetY() + e.ClLineCount()))
        why = "caret row " + std::to_string(e.CurposY()) + " out of view (rows " + std::to_string(e.ClOffsetY()) +
              " + " + std::to_string(e.ClLineCount()) + ")";
      // Free caret mode and client widths under 40 are exempt. A caret exactly on the right edge
      // still counts as in view.
      if (why.empty() && moved && !e.FreeCaret() && e.DwclientX() >= 40 &&
          (e.CaretPixX() < 0 || e.CaretPixX() > e.DwclientX()))
        why = "caret x " + std::to_string(e.CaretPixX()) + " out of view (width " + std::to_string(e.DwclientX()) + ")";
      if (!why.empty()) {
        FAIL() << "seed " << seed << " step " << step << " (" << did.str() << ", after " << last << "): " << why;
      }
      // Keeping the previous command lets a failure message name both the step that broke and the
      // one before it.
      last = did.str();
    }
  }

  std::string dir_;
  std::mt19937 rng_;
};

// A whole number from the environment, or `fallback` when unset or bad.
uint32_t FromEnv(const char* name, uint32_t fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  unsigned long x = std::strtoul(v, &end, 10);
  // The whole string must be a number in range: "12x" and 4294967296 both give the fallback. A
  // plain 0 is accepted, and as a seed count it means no runs.
  return *end == 0 && x <= UINT32_MAX ? uint32_t(x) : fallback;
}

// Six seeds of 200 steps by default; QW_SOAK_SEED, QW_SOAK_SEEDS and
// QW_SOAK_STEPS choose others for long runs (see tests/README.md).
TEST_F(EditSoakTest, RandomStepsKeepTextRowsAndCaretSound) {
  const uint32_t first = FromEnv("QW_SOAK_SEED", 1), seeds = FromEnv("QW_SOAK_SEEDS", 6);
  // The cap keeps a large unsigned value from turning negative as an int, which would skip the
  // loop.
  const int steps = int(std::min<uint32_t>(FromEnv("QW_SOAK_STEPS", 200), INT32_MAX));
  // The unsigned difference counts runs even when the seed wraps: from 4294967295 with three seeds
  // it runs 4294967295, 0 and 1.
  for (uint32_t seed = first; seed - first < seeds; ++seed) {
    Run(seed, steps);
    // A fatal failure ends Run but not its caller, so without this test the next seeds would run
    // on and bury the first message.
    if (HasFatalFailure()) return;
  }
}

// The same with Kinsoku and WordBreakLatin on, over texts with brackets.
TEST_F(EditSoakTest, RandomStepsUnderLineBreakingRules) {
  const uint32_t first = FromEnv("QW_SOAK_SEED", 101), seeds = FromEnv("QW_SOAK_SEEDS", 4);
  const int steps = int(std::min<uint32_t>(FromEnv("QW_SOAK_STEPS", 200), INT32_MAX));
  for (uint32_t seed = first; seed - first < seeds; ++seed) {
    // The flag both switches the two settings on in the editor and adds the bracket and
    // punctuation pieces to the texts.
    Run(seed, steps, true);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace qw::test

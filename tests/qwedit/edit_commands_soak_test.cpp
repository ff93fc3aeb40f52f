// SPDX-License-Identifier: MIT
// Seeded random soak of the editing commands against a plain-string model
// of the text: Delete, Backspace, word and line deletion, Return with and
// without auto-indent, Tab, typing, the range commands, stream selections
// and select-all, wrap and column changes between steps. After every step
// the text, the rows and the screen (against a full redraw) are checked;
// now and then everything is undone (the loaded text comes back, not
// modified) and redone (the edited text comes back). QW_SOAK_STEPS sets
// the number of steps per seed for a longer run.
#include <cstdlib>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "edit_window_fixture.h"
#include "qw/platform/displaylist.h"
#include "qw/platform/strutil.h"
#include "qw/platform/window.h"
#include "text_model.h"

namespace qw::test {
namespace {

// Runs random editing commands on the control and on a plain string with CR LF line ends, and
// stops at the first step where the two differ. Run first turns caret and selection into string
// offsets with Offset, while the rows still match the string, then changes the string, calls the
// command and lets CheckRows and CheckScreen compare. Word deletion goes the other way round: the
// command runs first and, without a selection, its checked result is taken over. All choices draw
// from one generator, so an added or removed draw changes the later steps of a seed.
bool White(char16_t c, bool wide) { return c == u' ' || c == u'\t' || (wide && c == u'\u3000'); }
String TrimL(const String& s, bool wide) {
  size_t i = 0;
  while (i < s.size() && White(s[i], wide)) ++i;
  return s.substr(i);
}
String TrimR(const String& s, bool wide) {
  size_t n = s.size();
  while (n > 0 && White(s[n - 1], wide)) --n;
  return s.substr(0, n);
}

class CommandSoakTest : public ViewTest {
 protected:
  std::mt19937 rng;
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  bool Coin(int percent = 50) { return Pick(0, 99) < percent; }

  String Piece() {
    // The pieces hold whole CR LF pairs and surrogate pairs but no combining marks, so the model
    // can delete by one or two units without knowing about grapheme clusters. CR LF is listed
    // twice, which makes it come up more often.
    static const char16_t* const kPieces[] = {u"abc", u"word",       u"42",           u",.",   u" ",    u"  ",
                                              u"\t",  u"\tq",        u"あいう",       u"漢字", u"カナ", u"\u3000",
                                              u"ｱｲ",  u"\U0001F600", u"a\U00020BB7b", u"\r\n", u"\r\n", u"\r\n  "};
    // Under the line-breaking rules, brackets and marks that move cuts.
    static const char16_t* const kRulePieces[] = {u"「引用」", u"、", u"。」", u"っ", u"（注）", u"ーー", u"word,"};
    if (rules && Pick(0, 3) == 0) return kRulePieces[Pick(0, int(std::size(kRulePieces)) - 1)];
    return kPieces[Pick(0, int(std::size(kPieces)) - 1)];
  }
  bool rules = false;  // Kinsoku and WordBreakLatin on
  String MakeText(int pieces) {
    String t;
    for (int i = Pick(0, pieces); i > 0; --i) t += Piece();
    return t;
  }

  // The model offset of a row position.
  size_t Offset(const String& model, int32_t x, int32_t y) {
    // Turns the wrapped row and column into a line and column of the unwrapped text, in place.
    // From there each line above counts its length plus 2 for CR LF: with the lines ab and cde the
    // position (1, 1) is 2 + 2 + 1 = 5.
    edit->WtoNcurpos(x, y);
    std::vector<String> lines = LinesOf(model);
    size_t off = 0;
    for (int32_t k = 0; k < y && k < int32_t(lines.size()); ++k) off += lines[size_t(k)].size() + 2;
    return off + size_t(x);
  }
  // A random row position on a character boundary.
  std::pair<int32_t, int32_t> RandomPos() {
    int32_t y = Pick(0, edit->axLinesCount() - 1);
    String text = DelEndCode(edit->axLines(y));
    int32_t x = Pick(0, int(text.size()));
    // A column between the two halves of a surrogate pair moves back in front of the pair.
    if (x > 0 && size_t(x) < text.size() && IsLow(text[size_t(x)])) --x;
    return {x, y};
  }

  std::string CheckRows(const String& model) {
    ViewEdit& e = *edit;
    if (e.Text() != model) return "text \"" + Utf16ToUtf8(e.Text()) + "\", model \"" + Utf16ToUtf8(model) + "\"";
    int32_t n = e.axLinesCount();
    for (int32_t i = 0; i < n; ++i) {
      String r = e.axLines(i);
      bool last = i == n - 1;
      // The zero that marks the end of the text has to close the last row and may appear in no
      // other.
      if (last != (!r.empty() && r.back() == 0) || (!last && r.find(u'\0') != String::npos))
        return "row " + std::to_string(i) + ": EOF mark misplaced";
      String body = last ? r.substr(0, r.size() - 1) : r;
      bool eol = ChkEOLCode(body);
      // A row may lack CR LF only where word wrap cut it, and a cut row cannot be empty.
      if (!last && !eol && (!e.WordWrap() || body.empty())) return "row " + std::to_string(i) + ": no end code";
      if (eol) body.resize(body.size() - 2);
      if (body.find_first_of(u"\r\n") != String::npos) return "row " + std::to_string(i) + ": stray CR or LF";
      if (e.WordWrap() && !last && !eol && !body.empty() && IsHigh(body.back()))
        return "row " + std::to_string(i) + ": wrapped inside a surrogate pair";
    }
    int32_t cy = e.CurposY(), cx = e.CurposX();
    if (cy < 0 || cy >= n || cx < 0 || cx > int32_t(DelEndCode(e.axLines(cy)).size()))
      return "caret (" + std::to_string(cx) + ", " + std::to_string(cy) + ") outside the text";
    return "";
  }
  // What is on screen, once pending paints are done, equals a full redraw.
  std::string CheckScreen() {
    // Scrolling leaves the rows it exposed to the paint cycle.
    robot.Process();
    const PixelBuffer* s = GetWindowSurface(edit->Handle());
    if (!s) return "";
    // A copy is needed because the redraw below paints into the same surface.
    std::vector<uint32_t> before(s->Data(), s->Data() + size_t(s->Width()) * size_t(s->Height()));
    edit->ClearText();
    for (int32_t y = 0; y < s->Height(); ++y)
      for (int32_t x = 0; x < s->Width(); ++x)
        if (before[size_t(y) * size_t(s->Width()) + size_t(x)] != s->At(x, y))
          return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") differs from a full redraw (" +
                 std::to_string(before[size_t(y) * size_t(s->Width()) + size_t(x)]) + " before, " +
                 std::to_string(s->At(x, y)) + " after; first row " + std::to_string(edit->ClOffsetY()) + ", " +
                 std::to_string(edit->ClOffsetX()) + " left)";
    return "";
  }

  void Run(uint32_t seed, int steps) {
    rng.seed(seed);
    ViewEdit& e = Make(Pick(150, 400), Pick(80, 250));
    e.SetVertScrollBar(false);
    e.SetKinsoku(rules);
    e.SetWordBreakLatin(rules);
    String model = JoinLines(LinesOf(MakeText(30)));
    e.SetText(model);
    String loaded = model;
    std::string last = "start";
    for (int step = 0; step < steps; ++step) {
      std::ostringstream did;
      // The selected model range, when a stream selection or select-all
      // stands.
      bool sel = false;
      size_t s0 = 0, s1 = 0;
      auto selection = [&] {
        sel = e.Selmode() && !e.AllSelected();
        if (!sel) return;
        // Either end may come first in the text, so the two offsets are sorted before use.
        size_t a = Offset(model, e.GCurposX(), e.GCurposY()), b = Offset(model, e.ECurposX(), e.ECurposY());
        s0 = std::min(a, b);
        s1 = std::max(a, b);
      };
      selection();
      // Box mode never stands in this soak.
      const bool allSel = e.AllSelected();
      auto dropSelection = [&] {
        if (allSel) model.clear();
        if (sel) model.erase(s0, s1 - s0);
      };
      size_t p = Offset(model, e.CurposX(), e.CurposY());
      // Where text typed over the selection goes.
      auto insertionPoint = [&]() -> size_t {
        // Asking for the point already removes the selection from the model, so it may be called
        // only once per step. The point is the lower end and not the caret: with 3 to 7 selected
        // and the caret at 7 it is 3.
        dropSelection();
        return allSel ? 0 : sel ? s0 : p;
      };
      const String before = model;
      std::string rowsBefore;
      for (int32_t r = 0; r < e.axLinesCount(); ++r) {
        String row;
        for (char16_t c : e.axLines(r))
          row += c == u'\r' ? u"\\r" : c == u'\n' ? u"\\n" : c == 0 ? u"\\0" : String(1, c);
        rowsBefore += "[" + Utf16ToUtf8(row) + "]";
      }
      rowsBefore += e.WordWrap() ? " wrap " + std::to_string(e.Column()) : " no wrap";
      did << "[caret " << e.CurposX() << "," << e.CurposY() << (sel ? " sel" : "") << (allSel ? " all" : "") << "] ";
      // Twenty equally likely values: 0 to 18 have their own cases and 19 falls to the undo and
      // redo round.
      int op = Pick(0, 19);
      switch (op) {
        case 0:  // Delete
          did << "Delete";
          if (sel || allSel) {
            dropSelection();
          } else if (p < model.size()) {
            // CR LF and a surrogate pair go as one, everything else as a single unit; at the end
            // of the text nothing is taken.
            size_t n = model[p] == u'\r' || (IsHigh(model[p]) && p + 1 < model.size()) ? 2 : 1;
            model.erase(p, n);
          }
          e.DeleteKey();
          break;
        case 1:  // Backspace
          did << "Backspace";
          if (sel || allSel) {
            dropSelection();
          } else if (p > 0) {
            size_t n = model[p - 1] == u'\n' || (IsLow(model[p - 1]) && p >= 2 && IsHigh(model[p - 2])) ? 2 : 1;
            model.erase(p - n, n);
          }
          e.BackKey();
          break;
        case 2:
        case 3: {
          // A word deletion takes a run after (before) the caret, within
          // its line unless it acts as Delete (Backspace) on a line end.
          did << (op == 2 ? "WordDel" : "WordBak") << (sel ? " with selection" : "");
          if (op == 2)
            e.WordDel();
          else
            e.WordBak();
          if (sel) {
            dropSelection();
          } else {
            String got = e.Text();
            // The min keeps the unsigned difference from wrapping when the text has grown, which
            // the check below then rejects.
            size_t n = before.size() - std::min(before.size(), got.size());
            // WordDel removes from the caret on, WordBak up to it: in "one two" with the caret at
            // 7, losing three units puts the start at 4.
            size_t at = op == 2 ? p : p - std::min(p, n);
            bool ok = got.size() <= before.size() && before.substr(0, at) == got.substr(0, at) &&
                      before.substr(at + n) == got.substr(at);
            String gone = before.substr(at, n);
            bool lineEnd = gone == u"\r\n";
            if (!ok || (!lineEnd && gone.find_first_of(u"\r\n") != String::npos))
              FAIL() << "seed " << seed << " step " << step << ": " << did.str() << " at " << p << " removed \""
                     << Utf16ToUtf8(gone) << "\" or changed more";
            // Where a word ends is not modelled; once the change is known to be one run in the
            // right place, the control's text becomes the model.
            model = got;
          }
          break;
        }
        case 4: {
          bool indent = Coin();
          e.SetAutoIndent(indent);
          did << "Return" << (indent ? " auto-indent" : "");
          if (sel && indent) {
            // The indent is read from the rows as they are; keep them.
            e.ResetSel();
            // insertionPoint reads this flag, so without the reset it would cut a selection the
            // control no longer has.
            sel = false;
          }
          size_t at = insertionPoint();
          String ins = u"\r\n";
          if (indent && !allSel) {
            int32_t row = e.CurposY(), top = e.GetWrapTopIndex(row);
            int32_t lx = e.CurposX(), ly = row;
            e.WtoNcurpos(lx, ly);
            String line = LinesOf(model)[size_t(ly)];
            // On the first row of a wrapped line only the blanks left of the caret are copied; on
            // a later row all leading blanks of the first row count. With two spaces before abc, a
            // caret at column 1 gives one space and at column 4 two.
            size_t upto = top == row ? size_t(lx) : DelEndCode(e.axLines(top)).size();
            size_t k = 0;
            while (k < upto && k < line.size() && line[k] <= u' ') ++k;
            ins += line.substr(0, k);
          }
          model.insert(at, ins);
          e.PushReturn();
          break;
        }
        case 5:
          did << "Tab";
          model.insert(insertionPoint(), u"\t");
          e.TabOut();
          break;
        case 6:
        case 7: {
          did << (op == 6 ? "LineDelTop" : "LineDelEnd");
          // Only a stream selection is removed as such. After select-all the cut still works on
          // the line of the caret.
          if (sel) {
            dropSelection();
          } else {
            // The search starts one unit before the caret, and p == 0 is split off because p - 1
            // would wrap round to npos. With the lines ab and cd and p at 5, the second line
            // starts at 4, so LineDelTop leaves ab and d.
            size_t nl = p == 0 ? String::npos : model.rfind(u'\n', p - 1);
            size_t start = nl == String::npos ? 0 : nl + 1;
            // Looking for CR means the cut runs to the end of the whole line, past word-wrap rows,
            // and leaves the line end in place.
            size_t end = model.find(u'\r', p);
            if (end == String::npos) end = model.size();
            if (op == 6)
              model.erase(start, p - start);
            else
              model.erase(p, end - p);
          }
          if (op == 6)
            e.LineDelTop();
          else
            e.LineDelEnd();
          break;
        }
        case 8:
        case 9:
        case 10: {
          int32_t i1 = Pick(-1, e.axLinesCount()), i2 = Pick(-1, e.axLinesCount());
          // One time in five a reversed pair stays reversed, and then the model expects no change
          // at all.
          if (Coin(80) && i2 < i1) std::swap(i1, i2);
          int kind = Pick(0, 2);
          bool wide = Coin();
          int32_t clm = Pick(0, 30);
          TMoveState how = TMoveState(Pick(0, 2));
          did << (op == 8   ? "trim "
                  : op == 9 ? "align "
                            : "tabtospc ")
              << i1 << " " << i2 << " kind " << kind << " wide " << wide << " clm " << clm << " how " << int(how);
          int32_t a = std::max(i1, 0), b = std::min(i2, e.axLinesCount() - 1), x = 0;
          if (i1 <= i2 && a <= b) {
            // The range is given in rows but the commands act on whole lines, so a row in the
            // middle of a wrapped line stands for all of that line. Both bounds become line
            // numbers here, and x is reset because the call can change it too.
            e.WtoNcurpos(x, a);
            x = 0;
            e.WtoNcurpos(x, b);
            std::vector<String> lines = LinesOf(model);
            for (int32_t k = a; k <= b; ++k) {
              String& l = lines[size_t(k)];
              if (op == 8) {
                l = kind == 0 ? TrimL(l, wide) : kind == 1 ? TrimR(l, wide) : TrimR(TrimL(l, wide), wide);
              } else if (op == 9) {
                String body = TrimR(TrimL(l, true), true);
                int32_t len = DisplayCharLen(body);
                // For a width of 4 and clm 10, centring puts 3 spaces in front and right alignment
                // 6. Text wider than clm gives a negative count, which is cut to 0 below; a blank
                // line becomes empty.
                int32_t n = len == 0 ? 0 : how == msLeft ? 0 : how == msCenter ? (clm - len) / 2 : clm - len;
                l = len == 0 ? String() : String(size_t(std::max(n, 0)), u' ') + body;
              } else {
                // Uses the control's own tab expansion, so this checks which lines are converted
                // and not the expansion itself.
                l = e.TabtoSpace(l);
              }
            }
            model = JoinLines(lines);
          }
          if (op == 8) {
            if (kind == 0)
              e.QWTrimLeft(i1, i2, wide);
            else if (kind == 1)
              e.QWTrimRight(i1, i2, wide);
            else
              e.QWTrim(i1, i2, wide);
          } else if (op == 9) {
            e.MoveStr(i1, i2, how, clm);
          } else {
            e.LineTabtoSpc(i1, i2);
          }
          // The caller repaints the rows the command reports (a command that
          // did nothing left the selection standing).
          if (!e.Selmode() && i1 <= i2) e.DrawLine(i1, i2);
          break;
        }
        case 11:
        case 12: {
          auto [x1, y1] = RandomPos();
          auto [x2, y2] = RandomPos();
          did << "SetSelLine " << x1 << " " << y1 << " " << x2 << " " << y2;
          e.SetSelLine(x1, y1, x2, y2);
          break;
        }
        case 13:
          did << "SelectAll";
          e.SelectAll();
          break;
        case 14: {
          auto [x, y] = RandomPos();
          did << "CurSet " << x << " " << y;
          e.CurSet(x, y, crNormal);
          break;
        }
        case 15: {
          String t = MakeText(3);
          if (t.empty()) t = u"x";
          did << "TextWrite " << t.size() << " units";
          model.insert(insertionPoint(), t);
          e.TextWrite(t);
          break;
        }
        case 16:
          e.SetWordWrap(!e.WordWrap());
          did << "WordWrap := " << e.WordWrap();
          break;
        case 17: {
          int c = Pick(6, 40);
          e.SetColumn(c);
          did << "Column := " << c;
          break;
        }
        case 18:
          did << "Escape";
          e.Escape();
          break;
        default: {
          // Undoing to the bottom of the history must bring back the loaded text. The redo loop
          // then returns to the text before this step, so the model is not changed and the check
          // after the switch tests the redo.
          did << "undo everything, redo everything";
          while (e.UndoHistory().Count() > 0) e.Undo();
          std::string why = CheckRows(loaded);
          if (why.empty() && e.modified()) why = "modified after undoing everything";
          if (!why.empty()) FAIL() << "seed " << seed << " step " << step << " undone: " << why;
          while (e.RedoHistory().Count() > 0) e.Redo();
          break;
        }
      }
      // The window's record of what was drawn would grow without end.
      if (DisplayList* list = GetDisplayList(e.Handle())) list->Clear();
      std::string why = CheckRows(model);
      if (why.empty()) why = CheckScreen();
      if (!why.empty())
        FAIL() << "seed " << seed << " step " << step << " (" << did.str() << ", after " << last << "): " << why
               << "\nrows before the step: " << rowsBefore;
      last = did.str();
    }
  }
};

// Rows cut by the line-breaking rules: every command as on any row.
TEST_F(CommandSoakTest, RandomCommandsUnderLineBreakingRules) {
  // Has to be set before Run, which passes it to the control and whose Piece calls read it.
  rules = true;
  int steps = 300;
  if (const char* s = std::getenv("QW_SOAK_STEPS")) steps = std::max(1, std::atoi(s));
  for (uint32_t seed : {11u, 12u, 13u, 14u}) {
    Run(seed, steps);
    // FAIL only leaves Run, so the loop has to stop by itself or later seeds would go on after the
    // failure.
    if (HasFatalFailure()) return;
  }
}

TEST_F(CommandSoakTest, RandomCommandsMatchTheModelAndUndoExactly) {
  int steps = 400;
  if (const char* s = std::getenv("QW_SOAK_STEPS")) steps = std::max(1, std::atoi(s));
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    Run(seed, steps);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace qw::test

// SPDX-License-Identifier: MIT
// Seeded random soak of editing and its history against a plain string
// model of the text: typing in insert and overwrite mode, pastes with
// mixed line ends over selections, range and row replacement, box
// insertion and deletion, the editing commands (Delete, Backspace, Return,
// Tab, word and line deletion, trim and tab expansion of line ranges),
// undo and redo, with wrap and window changes in
// between. After every step the text, the row model and the caret are
// checked; every undo and redo must land on a text the model went
// through. QW_SOAK_SEED and QW_SOAK_STEPS run one longer seed by hand;
// QW_SOAK_TRACE=N prints every step from step N on.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

// What the rows make of inserted text: CR LF line ends, U+FFFD for U+0000.
String AsRows(const String& v) {
  String out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] == u'\r' || v[i] == u'\n') {
      out += u"\r\n";
      if (v[i] == u'\r' && i + 1 < v.size() && v[i + 1] == u'\n') ++i;
    } else {
      out += v[i] == 0 ? char16_t(0xFFFD) : v[i];
    }
  }
  return out;
}

class UndoSoakTest : public ViewTest {
 protected:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool Coin(int percent = 50) { return Pick(0, 99) < percent; }

  String Piece(bool breaks) {
    static const char16_t* const kPieces[] = {
        u"abc", u"x", u"42", u" ", u"\t", u"あいう", u"漢字", u"ｱｲｳ", u"\U00020BB7", u"a\U0001F600b", u"、。", u"ー"};
    String p = kPieces[Pick(0, int(std::size(kPieces)) - 1)];
    if (Coin(5)) {
      String r;
      for (int i = Pick(5, 30); i > 0; --i) r += p;
      p = r;
    }
    if (breaks && Coin(30)) {
      int k = Pick(0, 9);
      p += k < 6 ? u"\r\n" : k < 8 ? u"\r" : u"\n";
    }
    if (breaks && Coin(2)) p += String(1, u'\0');
    return p;
  }
  String MakeText(int most, bool breaks = true) {
    String t;
    for (int i = Pick(0, most); i > 0; --i) t += Piece(breaks);
    return t;
  }

  // A row position inside the text, never between surrogate halves.
  void RandomPos(int32_t& x, int32_t& y) {
    y = Pick(0, edit->axLinesCount() - 1);
    String row = DelEndCode(edit->axLines(y));
    x = Pick(0, int(row.size()));
    if (x > 0 && size_t(x) < row.size() && IsLow(row[size_t(x)])) --x;
  }
  // Offset into the model of a row position.
  size_t Offset(int32_t x, int32_t y, const String& model) {
    edit->WtoNcurpos(x, y);
    std::vector<String> lines = LinesOf(model);
    size_t off = 0;
    for (int32_t i = 0; i < y && size_t(i) < lines.size(); ++i) off += lines[size_t(i)].size() + 2;
    return off + size_t(x);
  }

  std::string Check(const String& model) {
    ViewEdit& e = *edit;
    if (e.Text() != model) return "Text \"" + Utf16ToUtf8(e.Text()) + "\", the model \"" + Utf16ToUtf8(model) + "\"";
    int32_t n = e.axLinesCount();
    for (int32_t i = 0; i < n; ++i) {
      String r = e.axLines(i);
      bool last = i == n - 1;
      std::string at = "row " + std::to_string(i) + " \"" + Utf16ToUtf8(r) + "\": ";
      if (last ? !ChkEOFCode(r) : r.find(u'\0') != String::npos) return at + "EOF mark misplaced";
      String body = last ? DelEOFCode(r) : r;
      bool eol = ChkEOLCode(body);
      if (!last && !eol && (!e.WordWrap() || body.empty())) return at + "neither CR LF nor a continuation row";
      if (eol) body = DelEOLCode(body);
      if (body.find_first_of(u"\r\n") != String::npos) return at + "stray CR or LF";
      if (!eol && !last && !body.empty() && IsHigh(body.back())) return at + "cut inside a pair";
      if (e.WordWrap() && e.WrapWidth() > 0 && !eol && !last &&
          e.Canvas().TextWidth(e.TabtoSpace(body)) > e.WrapWidth())
        return at + "continuation row wider than the wrap width";
    }
    int32_t cx = e.CurposX(), cy = e.CurposY();
    if (cy < 0 || cy >= n || cx < 0 || cx > int32_t(DelEndCode(e.axLines(cy)).size()))
      return "caret (" + std::to_string(cx) + ", " + std::to_string(cy) + ") outside the text";
    if (!robot.Boxes().empty()) return "message box: " + Utf16ToUtf8(robot.Boxes().back().text);
    return "";
  }

  // `burst`: undo by typing burst, with typing through WM_CHAR that often
  // goes on at the caret, so that one undo may go back over several steps.
  void Run(uint32_t seed, int steps, bool burst = false) {
    rng_.seed(seed);
    Make(Pick(150, 400), Pick(60, 200));
    ViewEdit& e = *edit;
    e.SetUndoBuf(1 << 30);
    e.SetUndoTypingBurst(burst);
    String model, loaded;
    std::vector<String> undone, redone;  // the texts undo and redo must give, newest last
    std::string last = "start";
    for (int step = 0; step < steps; ++step) {
      if (step % 400 == 0) {
        // A new text now and then keeps the history, and so undoing all
        // of it, short in long runs.
        e.SetText(MakeText(30));
        model = loaded = e.Text();  // what the control made of it (cut at a U+0000)
        undone.clear();
        redone.clear();
      }
      const String before = model;
      const int32_t records = e.UndoHistory().Count();
      std::ostringstream did;
      int op = Pick(0, 19);
      bool edited = false;
      switch (op) {
        case 0:
        case 1: {  // typing
          int32_t x = e.CurposX(), y = e.CurposY();
          if (!burst || Coin(30)) {
            RandomPos(x, y);
            e.CurSet(x, y, crNormal);
          }
          String t = Coin(85) ? Piece(false) : MakeText(3);
          // Characters a keyboard types come one WM_CHAR each (insert mode:
          // the model overwrites a whole piece at once).
          const bool keyed = burst && !e.Selmode() &&
                             std::all_of(t.begin(), t.end(), [](char16_t c) { return c >= 0x20 && c < 0x7F; });
          bool over = !keyed && Coin(30);
          e.Setinsmode(!over);
          size_t at = Offset(e.CurposX(), e.CurposY(), model);
          String rows = AsRows(t);
          size_t k = 0;
          if (over && !rows.empty()) {
            size_t lineEnd = model.find(u"\r\n", at);
            if (lineEnd == String::npos) lineEnd = model.size();
            size_t avail = lineEnd - at;
            k = std::min(avail, rows.size());
            if (rows.size() - 1 < avail && IsHigh(model[at + rows.size() - 1])) k = std::min(avail, rows.size() + 1);
          }
          if (keyed) {
            for (char16_t c : t) e.Perform(WM_CHAR, c, 0);
            if (Coin(20)) robot.Advance(e.UndoBurstPause() + 1);
          } else {
            e.TextWrite(t);
          }
          model.replace(at, k, rows);
          did << (over ? "overwrite " : "write ") << Utf16ToUtf8(t) << " at (" << x << ", " << y << ")";
          edited = true;
          break;
        }
        case 2:
        case 3:
        case 4: {  // paste over a stream selection (or at the caret)
          e.SetBoxSelMode(false);
          int32_t x1, y1, x2, y2;
          RandomPos(x1, y1);
          RandomPos(x2, y2);
          if (Coin(20)) {
            x2 = x1;
            y2 = y1;
          }
          e.SetSelLine(x1, y1, x2, y2);
          size_t a = Offset(e.GCurposX(), e.GCurposY(), model), b = Offset(e.ECurposX(), e.ECurposY(), model);
          if (a > b) std::swap(a, b);
          String t = Coin(25) ? String() : MakeText(6);
          e.Setinsmode(true);
          e.TextPaste(t);
          model.replace(a, b - a, AsRows(t));
          did << "paste \"" << Utf16ToUtf8(t) << "\" over (" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << ")";
          edited = true;
          break;
        }
        case 5: {  // PrintText over a range, or through a row's line break
          int32_t x1, y1, x2, y2;
          RandomPos(x1, y1);
          RandomPos(x2, y2);
          if (y2 < y1 || (y2 == y1 && x2 < x1)) {
            std::swap(x1, x2);
            std::swap(y1, y2);
          }
          bool throughBreak = Coin(30);
          size_t a = Offset(x1, y1, model), b;
          if (throughBreak) {
            int32_t n = e.axLinesCount();
            b = y2 >= n - 1 ? model.size() : Offset(0, y2 + 1, model);
          } else {
            b = Offset(x2, y2, model);
          }
          String t = MakeText(4);
          e.PrintText(t, x1, y1, throughBreak ? -1 : x2, y2);
          model.replace(a, b - a, AsRows(t));
          did << "PrintText \"" << Utf16ToUtf8(t) << "\" (" << x1 << ", " << y1 << ")-(" << (throughBreak ? -1 : x2)
              << ", " << y2 << ")";
          edited = true;
          break;
        }
        case 6: {  // PrintText2 over whole rows of an unwrapped text
          if (e.WordWrap()) break;
          int32_t n = e.axLinesCount();
          int32_t i1 = Pick(0, n - 1), i2 = Coin(20) ? -1 : Pick(i1, n - 1);
          String t = MakeText(3);
          if (Coin(70)) t += u"\r\n";
          size_t a = Offset(0, i1, model);
          size_t b = i2 == -1 ? a : i2 >= n - 1 ? model.size() : Offset(0, i2 + 1, model);
          int32_t j1 = i1, j2 = i2;
          e.PrintText2(t, j1, j2);
          e.DrawLine(j1, j2);  // the caller's part
          model.replace(a, b - a, AsRows(t));
          did << "PrintText2 \"" << Utf16ToUtf8(t) << "\" rows " << i1 << " … " << i2;
          edited = true;
          break;
        }
        case 7:
        case 8: {  // box insertion without a selection, or box deletion
          int32_t x1, y1, x2, y2;
          RandomPos(x1, y1);
          e.SetBoxColumFix(Coin());
          e.SetBoxSelMode(true);
          e.Setinsmode(Coin(70));
          if (op == 7) {
            e.CurSet(x1, y1, crNormal);
            String block = MakeText(8);
            e.TextPaste(block);
            did << "box paste \"" << Utf16ToUtf8(block) << "\" at (" << x1 << ", " << y1 << ") ins " << e.insmode();
          } else {
            RandomPos(x2, y2);
            e.SetSelLine(x1, y1, x2, y2);
            e.TextPaste(String());
            did << "box delete (" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << ")";
          }
          e.SetBoxSelMode(false);
          e.Setinsmode(true);
          model = e.Text();
          // No model of the box: the history must bring back both texts.
          if (e.UndoHistory().Count() != records) {
            e.Undo();
            // A deletion made where the block went is undone with it.
            bool pairedWithLast = !undone.empty() && e.Text() == undone.back();
            if (e.Text() != before && !pairedWithLast) {
              last = did.str();
              FAIL() << "seed " << seed << " step " << step << " (" << last << "): undo gave \""
                     << Utf16ToUtf8(e.Text()) << "\", before was \"" << Utf16ToUtf8(before) << "\"";
            }
            e.Redo();
            if (e.Text() != model) {
              last = did.str();
              FAIL() << "seed " << seed << " step " << step << " (" << last << "): redo gave \""
                     << Utf16ToUtf8(e.Text()) << "\", not \"" << Utf16ToUtf8(model) << "\"";
            }
          }
          edited = true;
          break;
        }
        case 9:
        case 10: {
          if (undone.empty()) break;
          e.Undo();
          // One step, or two records made at one place (a deletion and the
          // typing after it) undone as one.
          // With bursts, a run of typing: any text it went through.
          size_t back = 1;
          while (burst && back < undone.size() && e.Text() != undone[undone.size() - back]) ++back;
          if (e.Text() == undone[undone.size() - back]) {
            undone.resize(undone.size() - back);
          } else if (undone.size() >= 2 && e.Text() == undone[undone.size() - 2]) {
            undone.resize(undone.size() - 2);
          } else {
            FAIL() << "seed " << seed << " step " << step << " (undo, after " << last << "): gave \""
                   << Utf16ToUtf8(e.Text()) << "\", want \"" << Utf16ToUtf8(undone.back()) << "\"";
          }
          redone.push_back(model);
          model = e.Text();
          did << "undo";
          break;
        }
        case 11: {
          if (redone.empty()) break;
          e.Redo();
          if (e.Text() != redone.back())
            FAIL() << "seed " << seed << " step " << step << " (redo, after " << last << "): gave \""
                   << Utf16ToUtf8(e.Text()) << "\", want \"" << Utf16ToUtf8(redone.back()) << "\"";
          redone.pop_back();
          undone.push_back(model);
          model = e.Text();
          did << "redo";
          break;
        }
        case 12:
          e.SetWordWrap(!e.WordWrap());
          did << "WordWrap := " << e.WordWrap();
          break;
        case 13: {
          int c = Pick(10, 60);
          e.SetColumn(c);
          did << "Column := " << c;
          break;
        }
        case 14: {
          int w = Pick(60, 400), h = Pick(40, 220);
          e.SetBounds(0, 0, w, h);
          did << "size " << w << " x " << h;
          break;
        }
        case 16: {  // Delete or Backspace at the caret
          int32_t x, y;
          RandomPos(x, y);
          e.CurSet(x, y, crNormal);
          size_t at = Offset(e.CurposX(), e.CurposY(), model);
          bool back = Coin();
          if (back && at > 0) {
            size_t n = model[at - 1] == u'\n' || (at >= 2 && IsLow(model[at - 1]) && IsHigh(model[at - 2])) ? 2 : 1;
            model.erase(at - n, n);
          } else if (!back && at < model.size()) {
            model.erase(at, model[at] == u'\r' || (IsHigh(model[at]) && at + 1 < model.size()) ? 2 : 1);
          }
          if (back)
            e.BackKey();
          else
            e.DeleteKey();
          did << (back ? "Backspace" : "Delete") << " at (" << x << ", " << y << ")";
          edited = true;
          break;
        }
        case 17: {  // Tab, or Return with or without auto-indent
          int32_t x, y;
          RandomPos(x, y);
          e.CurSet(x, y, crNormal);
          size_t at = Offset(e.CurposX(), e.CurposY(), model);
          if (Coin()) {
            model.insert(at, u"\t");
            e.TabOut();
            did << "Tab at (" << x << ", " << y << ")";
          } else {
            // The indent comes from the line before the caret (the first
            // row of a wrapped line is the whole indent it can give).
            bool indent = !e.WordWrap() && Coin();
            String ins = u"\r\n";
            if (indent) {
              size_t start = model.rfind(u'\n', at == 0 ? String::npos : at - 1);
              start = start == String::npos || at == 0 ? 0 : start + 1;
              size_t k = start;
              while (k < at && model[k] <= u' ') ++k;
              ins += model.substr(start, k - start);
            }
            model.insert(at, ins);
            e.SetAutoIndent(indent);
            e.PushReturn();
            e.SetAutoIndent(false);
            did << "Return" << (indent ? " auto-indent" : "") << " at (" << x << ", " << y << ")";
          }
          edited = true;
          break;
        }
        case 18: {  // deletion to the line's start or end, or of a word
          int32_t x, y;
          RandomPos(x, y);
          e.CurSet(x, y, crNormal);
          size_t at = Offset(e.CurposX(), e.CurposY(), model);
          int k = Pick(0, 3);
          if (k < 2) {
            size_t nl = at == 0 ? String::npos : model.rfind(u'\n', at - 1);
            size_t start = nl == String::npos ? 0 : nl + 1;
            size_t end = std::min(model.find(u'\r', at), model.size());
            if (k == 0) {
              model.erase(start, at - start);
              e.LineDelTop();
            } else {
              model.erase(at, end - at);
              e.LineDelEnd();
            }
          } else {
            // A run of one kind after (before) the caret, or a line end.
            if (k == 2)
              e.WordDel();
            else
              e.WordBak();
            String got = e.Text();
            size_t n = model.size() - std::min(model.size(), got.size());
            size_t from = k == 2 ? at : at - std::min(at, n);
            String gone = model.substr(from, n);
            if (got.size() > model.size() || model.substr(0, from) != got.substr(0, from) ||
                model.substr(from + n) != got.substr(from) ||
                (gone != u"\r\n" && gone.find_first_of(u"\r\n") != String::npos))
              FAIL() << "seed " << seed << " step " << step << ": word deletion at " << at << " gave \""
                     << Utf16ToUtf8(got) << "\" from \"" << Utf16ToUtf8(model) << "\"";
            model = got;
          }
          did << (k == 0   ? "LineDelTop"
                  : k == 1 ? "LineDelEnd"
                  : k == 2 ? "WordDel"
                           : "WordBak")
              << " at (" << x << ", " << y << ")";
          edited = true;
          break;
        }
        case 19: {  // a range command on whole lines
          int32_t n = e.axLinesCount();
          int32_t i1 = Pick(0, n - 1), i2 = Pick(i1, n - 1);
          int32_t a = i1, b = i2, x = 0;
          e.WtoNcurpos(x, a);
          x = 0;
          e.WtoNcurpos(x, b);
          std::vector<String> lines = LinesOf(model);
          bool trim = Coin();
          for (int32_t l = a; l <= b; ++l) {
            String& s = lines[size_t(l)];
            if (trim) {
              size_t lo = s.find_first_not_of(u" \t\u3000");
              s = lo == String::npos ? String() : s.substr(lo, s.find_last_not_of(u" \t\u3000") + 1 - lo);
            } else {
              s = e.TabtoSpace(s);
            }
          }
          model = JoinLines(lines);
          if (trim)
            e.QWTrim(i1, i2, true);
          else
            e.LineTabtoSpc(i1, i2);
          e.DrawLine(i1, i2);
          did << (trim ? "QWTrim " : "LineTabtoSpc ") << i1 << " … " << i2;
          edited = true;
          break;
        }
        default: {
          // Everything back to the loaded text, then forward again to the
          // newest text that was undone.
          const String now = model;
          while (!e.UndoHistory().Empty()) e.Undo();
          if (e.Text() != loaded || e.modified())
            FAIL() << "seed " << seed << " step " << step << " (undo all, after " << last << "): \""
                   << Utf16ToUtf8(e.Text()) << "\" modified " << e.modified();
          while (!e.RedoHistory().Empty()) e.Redo();
          const String want = redone.empty() ? now : redone.front();
          if (e.Text() != want)
            FAIL() << "seed " << seed << " step " << step << " (redo all, after " << last << "): \""
                   << Utf16ToUtf8(e.Text()) << "\", want \"" << Utf16ToUtf8(want) << "\"";
          if (!redone.empty()) {
            undone.push_back(now);
            for (size_t i = redone.size() - 1; i > 0; --i) undone.push_back(redone[i]);
            redone.clear();
          }
          model = want;
          did << "undo all, redo all";
          break;
        }
      }
      // A step that recorded something can be undone back to `before`.
      if (edited && e.UndoHistory().Count() != records) {
        undone.push_back(before);
        redone.clear();
      }
      // The window's record of what was drawn would grow without end.
      if (DisplayList* list = GetDisplayList(e.Handle())) list->Clear();
      if (Coin(30)) robot.Process();
      std::string why = Check(model);
      // What the edits drew is what a full redraw draws.
      if (why.empty() && edited && !e.Selmode() && Coin(25)) {
        robot.Process();
        const PixelBuffer* surface = GetWindowSurface(e.Handle());
        std::vector<uint32_t> drawn(surface->Data(), surface->Data() + size_t(surface->Width()) * surface->Height());
        e.ClearText();
        for (int32_t y = 0; y < surface->Height() && why.empty(); ++y)
          for (int32_t x = 0; x < surface->Width(); ++x)
            if (surface->Row(y)[x] != drawn[size_t(y) * size_t(surface->Width()) + size_t(x)]) {
              why = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") differs from a full redraw";
              break;
            }
      }
      if (why.empty() && e.modified() != (!e.UndoHistory().Empty() || e.UndoFailed()))
        why = "modified does not follow the history";
      if (!why.empty())
        FAIL() << "seed " << seed << " step " << step << " (" << did.str() << ", after " << last << "): " << why;
      if (HasFatalFailure()) return;
      if (const char* from = std::getenv("QW_SOAK_TRACE"); from && step >= std::atoi(from)) {
        std::fprintf(stderr, "%d %s | %s\n", step, did.str().c_str(), Utf16ToUtf8(model).c_str());
        std::fprintf(stderr, "  view %d x %d, top %d, left %d, wrap %d, column %d, caret %d %d, rows:", e.DwclientX(),
                     e.DwclientY(), e.ClOffsetY(), e.ClOffsetX(), e.WordWrap(), e.Column(), e.CurposX(), e.CurposY());
        for (int32_t i = 0; i < e.axLinesCount(); ++i) std::fprintf(stderr, " [%s]", Utf16ToUtf8(e.axLines(i)).c_str());
        std::fprintf(stderr, "\n");
      }
      last = did.str();
    }
  }

  std::mt19937 rng_;
};

TEST_F(UndoSoakTest, RandomEditsUndoAndRedoKeepTheTextAndTheRows) {
  if (const char* s = std::getenv("QW_SOAK_SEED")) {
    const char* n = std::getenv("QW_SOAK_STEPS");
    Run(uint32_t(std::strtoul(s, nullptr, 10)), n ? std::atoi(n) : 100000);
    return;
  }
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    Run(seed, 400);
    if (HasFatalFailure()) return;
  }
}

TEST_F(UndoSoakTest, RandomEditsWithTypingBurstsUndoAndRedoKeepTheTextAndTheRows) {
  for (uint32_t seed = 11; seed <= 16; ++seed) {
    Run(seed, 400, true);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace qw::test

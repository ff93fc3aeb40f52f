// SPDX-License-Identifier: MIT
// A control for caret, scroll and movement tests on the fixed-cell engine
// (8-pixel half-width and 16-pixel full-width characters, 18-pixel rows).
// The standard view is a text area of 400 × 360 pixels: 20 whole rows,
// SCYofs 5, SCxofs 80, xlimit 10; word wrap off.
#pragma once

#include <ostream>
#include <string>

#include "edit_window_fixture.h"

namespace qw::test {

class CaretEdit : public ViewEdit {
 public:
  using TQWEdit::CaretScrollFixStep;
  using ViewEdit::ViewEdit;
  int32_t KeyRepeat() const { return KeyRpc; }
  void SetKeyRepeat(int32_t v) { KeyRpc = v; }
  int32_t Remembered() const { return SFCurposX; }
  bool Selecting() const { return Fselflug; }
  int32_t VInc() const { return VscrollInc; }
  int32_t HInc() const { return HscrollInc; }
  int32_t HK() const { return hscrollk; }
  int32_t CaretPixY() const { return curpixy; }
  // Swaps the row list for another (taking ownership), rows copied over.
  void SwapLines(TQWStrings* rows) {
    for (int32_t i = 0; i < FLines->Count(); ++i) rows->Add(FLines->Get(i));
    FLines.reset(rows);
  }
};

class CaretViewTest : public ::testing::Test {
 protected:
  static constexpr int32_t kTextW = 400, kTextH = 360;
  void SetUp() override { Make(); }
  void TearDown() override { edit.reset(); }
  // Left margin 10, top margin 4, vertical bar 17.
  CaretEdit& Make(int32_t textW = kTextW, int32_t textH = kTextH) {
    edit = std::make_unique<CaretEdit>(nullptr);
    edit->SetWordWrap(false);
    robot.Place(*edit, 0, 0, 10 + textW + 17, 4 + textH);
    return *edit;
  }
  // n rows "0", "1", … (or `row` each) joined with CR LF.
  static String Numbered(int32_t n) {
    std::string s;
    for (int32_t i = 0; i < n; ++i) s += (i ? "\r\n" : "") + std::to_string(i);
    return Utf8ToUtf16(s);
  }
  static String Repeat(const String& row, int32_t n) {
    String s;
    for (int32_t i = 0; i < n; ++i) s += (i ? u"\r\n" : u"") + row;
    return s;
  }
  TPoint Caret() const { return TPoint{edit->CurposX(), edit->CurposY()}; }
  void Put(int32_t x, int32_t y) { edit->CurSet(x, y, crNormal); }
  LRESULT Send(uint32_t msg, WPARAM w, LPARAM l) { return SendMessage(edit->Handle(), msg, w, l); }
  LRESULT VScroll(uint32_t code, int32_t pos = 0, LPARAM l = 0) {
    return Send(WM_VSCROLL, WPARAM(code | (uint32_t(pos) << 16)), l);
  }
  LRESULT HScroll(uint32_t code, int32_t pos = 0, LPARAM l = 0) {
    return Send(WM_HSCROLL, WPARAM(code | (uint32_t(pos) << 16)), l);
  }

  UiRobot robot;
  std::unique_ptr<CaretEdit> edit;
};

}  // namespace qw::test

namespace qw {
inline void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }
}  // namespace qw

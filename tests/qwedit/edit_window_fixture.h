// SPDX-License-Identifier: MIT
// A control placed in a host window on the headless fixed-cell engine
// (8-pixel half-width characters, 16-pixel font height), with its view
// fields in reach.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "qw/QWEdit.h"
#include "ui_robot.h"

namespace qw::test {

class ViewEdit : public TQWEdit {
 public:
  using TQWEdit::connectline;
  using TQWEdit::GetDivColumn;
  using TQWEdit::SetWordWrap2;
  using TQWEdit::TQWEdit;
  using TQWEdit::WrapLine;
  using TQWEdit::WrapWidth;
  const LOGFONTW& LogFont() const { return LOGFONT; }
  int32_t kaigyoH() const { return kaigyoHeight; }
  int32_t kaigyoT() const { return kaigyotop; }
  int32_t DblW() const { return Dblspcw; }
  int32_t SglW() const { return Sglspcw; }
  int32_t SpcY() const { return spcy; }
  int32_t ScYofs() const { return SCYofs; }
  int32_t ScXofs() const { return SCxofs; }
  int32_t XLimit() const { return xlimit; }
  int32_t TextLeft() const { return iCLeftOfs; }
  TRect Scr() const { return ScrRect; }
  TRect Scr2() const { return ScrRect2; }
  int32_t VMax() const { return iVscrollMax; }
  int32_t HMax() { return HScrollMax(); }
  int32_t VK() const { return vscrollk; }
  int32_t VBarSize() const { return VScrollbarSize; }
  int32_t HBarSize() const { return HScrollbarSize; }
  int32_t CaretPixX() const { return curpixx; }
  int32_t Epixx() const { return FEpixx; }
  bool AllSelected() const { return AllFselflug; }
  void PutCaret(int32_t x, int32_t y) {
    FCurposX = FGCurposX = x;
    FCurposY = FGCurposy = y;
  }
};

class ViewTest : public ::testing::Test {
 protected:
  // The control in a window of the given size (client = size less the
  // vertical bar unless it is switched off first).
  ViewEdit& Make(int32_t w, int32_t h) {
    edit = std::make_unique<ViewEdit>(nullptr);
    robot.Place(*edit, 0, 0, w, h);
    return *edit;
  }
  // The control holding `text`, word wrap off, with the focus.
  ViewEdit& Open(const String& text, int32_t w = 300, int32_t h = 120) {
    ViewEdit& e = Make(w, h);
    e.SetWordWrap(false);
    e.SetText(text);
    robot.Focus(e);
    return e;
  }
  // The client point inside cell (column, row) of the visible text, for
  // the fixed cells of 8 pixels.
  int32_t X(int32_t col) { return edit->TextLeft() + 8 * col + 2; }
  int32_t Y(int32_t row) { return edit->TopMargin() + edit->LineHeight() * row + 3; }
  std::vector<String> Rows() {
    std::vector<String> r;
    for (int32_t i = 0; i < edit->axLinesCount(); ++i) r.push_back(edit->axLines(i));
    return r;
  }
  void TearDown() override { edit.reset(); }

  UiRobot robot;
  std::unique_ptr<ViewEdit> edit;
};

inline const String kEOFRow(1, u'\0');

}  // namespace qw::test

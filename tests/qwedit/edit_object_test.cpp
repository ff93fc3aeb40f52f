// SPDX-License-Identifier: MIT
// A new control: its state, every property default, what it owns and what
// it registers; and the editing-state reset.
#include "edit_fixture.h"

namespace qw::test {
namespace {

// An empty control still has one row, which holds only the end mark kEOF. That is why Rows() has
// one entry and axLinesCount() is 1 while Text() is empty: the mark is stored as a row but left
// out of the text handed back.
TEST_F(EditTest, NewControlHoldsTheEmptyText) {
  EXPECT_EQ(Rows(), std::vector<String>{kEOF});
  EXPECT_EQ(edit->Text(), u"");
  EXPECT_EQ(edit->axLinesCount(), 1);
  EXPECT_EQ(edit->CurposX(), 0);
  EXPECT_EQ(edit->CurposY(), 0);
  EXPECT_EQ(edit->FontX(), 0);  // no window, no metrics
  EXPECT_FALSE(edit->modified());
  EXPECT_FALSE(edit->CanRedo());
  EXPECT_TRUE(edit->insmode());
  EXPECT_EQ(edit->TouchMode(), toNone);
  EXPECT_EQ(String(edit->Spaces()), u"        ");
  EXPECT_DOUBLE_EQ(edit->DpiX(), 1.0);
}

TEST_F(EditTest, DPIScaleIsTakenOnceAtConstruction) {
  backend.screen.dpi_x = 144;
  backend.screen.dpi_y = 120;
  ProbeEdit e(nullptr);
  // Putting the screen back to 96 before the checks is what proves the scale was stored. A getter
  // that asked the screen again would now return 1.0.
  backend.screen.dpi_x = backend.screen.dpi_y = 96;
  EXPECT_DOUBLE_EQ(e.DpiX(), 1.5);
  EXPECT_DOUBLE_EQ(e.DpiY(), 1.25);
  // The starting margins are not scaled.
  EXPECT_EQ(e.TopOfs(), 4);
  // At a scale of 1.5 a scaled margin would be 15 here, so the plain 10 shows that the factor was
  // not applied.
  EXPECT_EQ(e.LeftOfs(), 10);
  EXPECT_EQ(e.LeftOfs2(), 10);
}

TEST_F(EditTest, EveryPropertyDefault) {
  const TQWEdit& e = *edit;
  struct Row {
    // Widening to int64_t lets booleans, enums, byte-sized counts and colours share one table. A
    // boolean default is compared as 0 or 1.
    const char* name;
    int64_t got, want;
  };
  // Each getter runs while the table is being built, so no row sees the effect of a setter.
  // Colours are written blue, green, red from the high byte down: 0xFF0000 is pure blue and
  // 0x808000 is teal.
  const Row rows[] = {
      {"DefCharCode", e.DefCharCode(), cdUTF_8_BOM},
      {"IMEReconvMode", e.IMEReconvMode(), imrAuto},
      {"UndoRec", e.UndoRec(), true},
      {"FreeCaretMode", e.FreeCaretMode(), false},
      {"CaretScrollFix", e.CaretScrollFix(), false},
      {"TopMargin", e.TopMargin(), 4},
      {"LeftMargin", e.LeftMargin(), 10},
      {"ScrollStep", e.ScrollStep(), 2},
      {"WheelStep", e.WheelStep(), 2},
      {"CurSetMode", e.CurSetMode(), true},
      {"SelColor", e.SelColor(), 0},
      {"CREOFcolor", e.CREOFcolor(), 0x808000},
      {"ShowRuler", e.ShowRuler(), false},
      {"ShowRulerCur", e.ShowRulerCur(), false},
      {"RulerCurWidth", e.RulerCurWidth(), 5},
      {"TabCount", e.TabCount(), 6},
      {"ShowEOF", e.ShowEOF(), true},
      {"ShowCR", e.ShowCR(), true},
      {"ShowDblSpace", e.ShowDblSpace(), true},
      {"ShowSglSpace", e.ShowSglSpace(), false},
      {"ShowTAB", e.ShowTAB(), false},
      {"UndoBuf", e.UndoBuf(), 1015808},
      {"LineSpace", e.LineSpace(), 10},
      {"LineSpaceUnit", e.LineSpaceUnit(), uPercent},
      {"ShowUnderLine", e.ShowUnderLine(), false},
      {"AutoIndent", e.AutoIndent(), false},
      {"BorderStyle", e.BorderStyle(), bsNone},
      {"Color", e.Color(), 0xFFFFFF},
      {"ReadOnly", e.ReadOnly(), false},
      {"HorzScrollBar", e.HorzScrollBar(), false},
      {"VertScrollBar", e.VertScrollBar(), true},
      {"VertScrollLimit", e.VertScrollLimit(), 20},
      {"WordWrap", e.WordWrap(), true},
      {"AutoWrap", e.AutoWrap(), false},
      {"WantTabs", e.WantTabs(), true},
      {"Column", e.Column(), 72},
      {"ColorPrintF", e.ColorPrintF(), true},
      {"ShowHTMLTagColor", e.ShowHTMLTagColor(), false},
      {"URLColor", e.URLColor(), 0xFF0000},
      {"QuotMarkColor", e.QuotMarkColor(), 0x808080},
      {"UlineColor", e.UlineColor(), 0},
      {"RulerColor", e.RulerColor(), 0},
      {"RulerCurColor", e.RulerCurColor(), 0},
      {"RulerHeight", e.RulerHeight(), 12},
      {"ShowLineNumber", e.ShowLineNumber(), false},
      {"LineNoColumn", e.LineNoColumn(), 5},
      {"DragMode", e.DragMode(), dmAutomatic},
      {"DragCursor", e.DragCursor(), 1},
      {"BoxSelMode", e.BoxSelMode(), false},
      {"BoxColumFix", e.BoxColumFix(), false},
      {"TouchMarkerColor", e.TouchMarkerColor(), 0x444444},
      {"TouchPopUpMenuHeight", e.TouchPopUpMenuHeight(), 72},
      {"axFontColor", edit->axFontColor(), 0},
      // republished from the platform control
      {"TabStop", e.TabStop(), true},
      {"Width", e.Width(), 185},
      {"Height", e.Height(), 89},
      {"Cursor", e.Cursor(), crIBeam},
      {"Ctl3D", e.Ctl3D(), true},
      {"ParentFont", e.ParentFont(), false},
      {"ParentShowHint", e.ParentShowHint(), false},
      {"ShowHint", e.ShowHint(), false},
      {"Font.Size", edit->Font().Size(), 12},
      {"Font.Color", edit->Font().Color(), 0},
      {"Font.Charset", edit->Font().Charset(), 128},
  };
  // EXPECT lets the loop run on after a mismatch, so one run lists each wrong default. The
  // streamed name is needed because the failing line is the same for every row.
  for (const Row& r : rows) EXPECT_EQ(r.got, r.want) << r.name;
  // Strings do not fit the integer table and are checked on their own.
  EXPECT_EQ(e.QuotMarkStr(), u">");
  EXPECT_EQ(e.Version(), u"QWEdit Ver3.05b1");
  EXPECT_EQ(edit->Font().Name(), u"ＭＳ ゴシック");
}

// Values outside a property's range are moved to the nearest bound, not rejected: a tab count of 9
// is stored as 8, and a column of 9 as 10.
TEST_F(EditTest, SettersKeepTheirRanges) {
  // The cast narrows the table's int32_t to the byte the setter takes. Inputs for these three
  // setters must stay within 0 to 255, since -1 would arrive as 255 and exercise the upper bound
  // instead of the lower.
  auto tab = [](TQWEdit& e, int32_t v) { e.SetTabCount(uint8_t(v)); };
  auto lno = [](TQWEdit& e, int32_t v) { e.SetLineNoColumn(uint8_t(v)); };
  auto rcw = [](TQWEdit& e, int32_t v) { e.SetRulerCurWidth(uint8_t(v)); };
  struct ByteRow {
    const char* name;
    // Plain function pointers accept only lambdas without captures, so a new row has to reach the
    // control through its parameter.
    void (*set)(TQWEdit&, int32_t);
    int32_t (*get)(const TQWEdit&);
    int32_t in, stored;
  };
  const ByteRow rows[] = {
      {"TabCount low", tab, [](const TQWEdit& e) -> int32_t { return e.TabCount(); }, 0, 1},
      {"TabCount high", tab, [](const TQWEdit& e) -> int32_t { return e.TabCount(); }, 9, 8},
      {"TabCount in range", tab, [](const TQWEdit& e) -> int32_t { return e.TabCount(); }, 4, 4},
      {"LineNoColumn low", lno, [](const TQWEdit& e) -> int32_t { return e.LineNoColumn(); }, 0, 1},
      {"LineNoColumn high", lno, [](const TQWEdit& e) -> int32_t { return e.LineNoColumn(); }, 6, 5},
      {"RulerCurWidth high", rcw, [](const TQWEdit& e) -> int32_t { return e.RulerCurWidth(); }, 8, 7},
      {"RulerCurWidth in range", rcw, [](const TQWEdit& e) -> int32_t { return e.RulerCurWidth(); }, 3, 3},
      {"Column low", [](TQWEdit& e, int32_t v) { e.SetColumn(v); }, [](const TQWEdit& e) { return e.Column(); }, 9, 10},
      {"Column negative", [](TQWEdit& e, int32_t v) { e.SetColumn(v); }, [](const TQWEdit& e) { return e.Column(); },
       -5, 10},
      {"Column wide", [](TQWEdit& e, int32_t v) { e.SetColumn(v); }, [](const TQWEdit& e) { return e.Column(); }, 200,
       200},
      {"VertScrollLimit low", [](TQWEdit& e, int32_t v) { e.SetVertScrollLimit(v); },
       [](const TQWEdit& e) { return e.VertScrollLimit(); }, -1, 0},
      {"VertScrollLimit high", [](TQWEdit& e, int32_t v) { e.SetVertScrollLimit(v); },
       [](const TQWEdit& e) { return e.VertScrollLimit(); }, 51, 50},
  };
  // One control serves the whole table, so a value stored by one row is still there when the next
  // begins. Each expected result must therefore depend only on that row's own input.
  for (const ByteRow& r : rows) {
    r.set(*edit, r.in);
    EXPECT_EQ(r.get(*edit), r.stored) << r.name;
  }
}

TEST_F(EditTest, OwnsItsTimerAndFreesIt) {
  TTimer* t = edit->AutoScrollTimer();
  ASSERT_NE(t, nullptr);
  // The control is the timer's owner and frees it, so t is only borrowed and must not be used
  // after edit.reset().
  EXPECT_EQ(t->Owner(), edit.get());
  EXPECT_FALSE(t->Enabled());
  EXPECT_EQ(t->Interval(), 40u);
  // An armed timer must be cancelled with the control: advancing the clock
  // afterwards would otherwise run a freed timer.
  t->SetEnabled(true);
  edit.reset();
  // 200 is five times the interval of 40 checked above, so a timer still registered with the clock
  // would have come due.
  backend.clock.Advance(200);
}

TEST_F(EditTest, OwnerFreesTheControl) {
  auto owner = std::make_unique<TComponent>(nullptr);
  // A raw pointer is right here because the owner deletes the control; a second owning pointer
  // would free it twice.
  auto* e = new TQWEdit(owner.get());
  EXPECT_EQ(owner->ComponentCount(), 1);
  EXPECT_EQ(owner->Components(0), e);
  owner.reset();  // no leak under the sanitizers
}

// Registering the same string again yields the same number, so two controls agree on both
// messages. Code that knows only the two names can look the numbers up too, which makes the
// strings part of the control's interface.
TEST_F(EditTest, RegisteredMessagesAreSharedByAllControls) {
  TQWEdit other(nullptr);
  uint32_t get = edit->GetCaretPosMessage(), set = edit->SetCaretPosMessage();
  EXPECT_GE(get, kFirstRegisteredMessage);
  EXPECT_GE(set, kFirstRegisteredMessage);
  EXPECT_NE(get, set);
  EXPECT_EQ(other.GetCaretPosMessage(), get);
  EXPECT_EQ(other.SetCaretPosMessage(), set);
  EXPECT_EQ(RegisterWindowMessage(u"WM_QWEdit_GETCARETPOS"), get);
  EXPECT_EQ(RegisterWindowMessage(u"WM_QWEdit_SETCARETPOS"), set);
}

TEST_F(EditTest, DragCursorsAreInTheScreenTable) {
  auto& cursors = Screen().Cursors;
  // ASSERT stops the test when an entry is absent, so the references below refer to cursors that
  // were really registered.
  ASSERT_TRUE(cursors.count(1));
  ASSERT_TRUE(cursors.count(2));
  const TCursorImage& move = cursors[1];
  const TCursorImage& copy = cursors[2];
  EXPECT_EQ(move.name, u"DragCur1");
  EXPECT_EQ(copy.name, u"DragCur2");
  // Opaque where drawn, transparent elsewhere; the copy cursor adds a plus.
  int opaque1 = 0, opaque2 = 0;
  for (int y = 0; y < 32; ++y) {
    // A clear bit in the AND mask blanks the screen pixel and a set bit keeps it. Inverting the
    // row before counting therefore counts the opaque pixels.
    opaque1 += __builtin_popcount(~move.and_mask[y]);
    opaque2 += __builtin_popcount(~copy.and_mask[y]);
  }
  // The two bounds, above 100 and below 512 of 1024 pixels, rule out a mask that is nearly empty
  // and one that is solid or inverted.
  EXPECT_GT(opaque1, 100);
  EXPECT_LT(opaque1, 32 * 32 / 2);
  EXPECT_GT(opaque2, opaque1);
  // The top bit of row 0 is the leftmost pixel, the same point as the hot spot (0, 0).
  EXPECT_EQ(move.and_mask[0] >> 31, 0u);  // the hot spot's pixel is drawn
  EXPECT_EQ(move.hot_x, 0);
  EXPECT_EQ(move.hot_y, 0);
}

TEST_F(EditTest, ClearResetsStateAndHistoryAndFiresEvents) {
  // Text, history and a caret away from the origin are set up first, so that the zeros checked
  // after Clear() are the result of a reset and not just the starting values.
  edit->axLinesInsert(0, u"abc\r\n");
  edit->Record(uaInsert, u"abc");
  edit->Record(uaDelete, u"x");
  edit->MoveCaret(2, 1);
  std::vector<std::pair<const char*, bool>> fired;
  // The handlers are attached after the setup, so fired collects only what Clear() itself raises,
  // in the order it happens: the modified state first, then the redo state.
  edit->OnChangeModify = [&](TObject* s, bool m) {
    EXPECT_EQ(s, edit.get());
    fired.emplace_back("modify", m);
  };
  edit->OnChangeRedoMode = [&](TObject*, bool r) { fired.emplace_back("redo", r); };

  edit->Clear();

  EXPECT_EQ(Rows(), std::vector<String>{kEOF});
  EXPECT_EQ(edit->CurposX(), 0);
  EXPECT_EQ(edit->CurposY(), 0);
  EXPECT_EQ(edit->GCurposX(), 0);
  EXPECT_EQ(edit->ECurposY(), 0);
  EXPECT_EQ(edit->ClOffsetY(), 0);
  EXPECT_FALSE(edit->HasSelection());
  EXPECT_TRUE(edit->insmode());
  EXPECT_EQ(edit->UndoCount(), 0);
  EXPECT_EQ(edit->RedoCount(), 0);
  EXPECT_EQ(edit->UndoSize(), 0);
  EXPECT_FALSE(edit->modified());
  EXPECT_FALSE(edit->CanRedo());
  EXPECT_EQ(fired, (std::vector<std::pair<const char*, bool>>{{"modify", false}, {"redo", false}}));
}

TEST_F(EditTest, HistoryRecordsAreFreedWithTheControl) {
  // Left in the lists on purpose: the sanitizers report them if leaked.
  edit->Record(uaInsert, u"abc");
  edit->Record(uaBoxdelete, u"0,0,1,a");
  // Two calls leave two separate records. The count also confirms that there is something left to
  // free when the control goes.
  EXPECT_EQ(edit->UndoCount(), 2);
  edit.reset();
}

}  // namespace
}  // namespace qw::test

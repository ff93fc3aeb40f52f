// SPDX-License-Identifier: MIT
// TQWEdit: the multi-line edit control for Japanese and other Unicode text.
//
// The text is a list of display rows (FLines): a row that ends a logical
// line ends with CR LF, the last row with the EOF mark U+0000, a row made by
// word wrapping with neither. Positions are (column in UTF-16 units, row).
//
// The class is one, but its members are defined in topic files under
// src/qwedit; the banners below follow those files, in the same order. A
// banner with nothing under it has no file of its own yet.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "qw/QWEditsub.h"
#include "qw/QWStrings.h"
#include "qw/platform/classes.h"
#include "qw/platform/drag.h"
#include "qw/platform/export.h"
#include "qw/platform/ole.h"
#include "qw/platform/ui.h"
#include "qw/qwedit/types.h"
#include "qw/qwedit/undo_log.h"

namespace qw {

class WidthCache;
class LineBreakRules;
class LineFeedIndex;
class LongRows;
class RowScanStates;

class QW_API TQWEdit : public TCustomControl {
 public:
  // ======== object: construction, defaults, reset (edit_object.cpp) ========
  explicit TQWEdit(TComponent* AOwner);
  ~TQWEdit() override;

  // ======== rows and text (edit_text.cpp) ========
  virtual String GetText();
  virtual void Settext(const String& value);
  String Text() { return GetText(); }
  void SetText(const String& value) { Settext(value); }
  // The row list itself; writing into it bypasses caret, wrap and redraw.
  TQWStrings* Lines() const { return FLines.get(); }

  // Row-level access: strings carry their end codes, nothing is re-wrapped
  // or redrawn; the caller keeps the row model and calls RefreshLine.
  void axLinesClear();
  void axLinesInsert(int32_t index, const String& item);
  int32_t axLinesAdd(const String& Str);
  void axLinesDelete(int32_t index);
  String axLines(int32_t index);
  void axLinesAssign(TStrings* slList);
  void axLinesAssign2(TQWStrings* slList);
  int32_t GetLineCount();
  TCharCode GetCharCode();
  void SetCharCode(TCharCode value);
  TEOLCode GetEOLCode();
  void SetEOLCode(TEOLCode value);
  int32_t axLinesCount() { return GetLineCount(); }
  TCharCode axCharCode() { return GetCharCode(); }
  void SetaxCharCode(TCharCode v) { SetCharCode(v); }
  TEOLCode axEOLCode() { return GetEOLCode(); }
  void SetaxEOLCode(TEOLCode v) { SetEOLCode(v); }

  // Empties the text and resets the editing state and the view.
  virtual void Clear();
  // Cuts the text before the first `Delimiter` off `Str` and returns it;
  // the delimiter goes with it. Without a delimiter all of `Str` goes.
  String QWSplit(String& Str, const String& Delimiter);

  // ======== tabs (edit_tabs.cpp) ========
  // Tabs expand to spaces up to the next multiple of TabCount display
  // columns, counted from the start of the row (full-width counts 2).
  // Spaces the tab at 1-based position `x` of `Str` expands to.
  int32_t GetTabCount(int32_t x, const String& Str);
  String TabtoSpace(const String& str1);
  // As TabtoSpace, recording where each of the first 100 tabs went.
  String TabtoSpace2(const String& str1, TTabPointBuff& TabPointBuff);
  // Row `index` (clamped), end code included, tab-expanded.
  String TabtoSpc(int32_t index);

  // ======== wrap (edit_wrap.cpp) ========
  // Wraps or unwraps the whole text when `value` differs from WordWrap.
  void SetWordWrap(bool value, bool update);
  // Unwraps and wraps everything again (word wrap on only).
  void RefreshWrap();
  // Logical position (column in the line, line index) to row position,
  // and back.
  void NtoWcurpos(int32_t& x, int32_t& y);
  void WtoNcurpos(int32_t& x, int32_t& y);
  // index1 := the first row of its logical line, index2 := the last.
  void GetWrapColumn(int32_t& index1, int32_t& index2);
  int32_t GetWrapTopIndex(int32_t index);
  int32_t GetWrapendIndex(int32_t index);
  // The row belongs to a logical line of two or more rows.
  bool ISInnerWrap(int32_t index);
  // The logical lines starting at rows index1 … index2, without end codes.
  void GetNonWrapLine(TStrings& StrList, int32_t index1, int32_t index2);
  // The logical line holding row `index` (clamped), without its end code.
  String GetNonWrapStr(int32_t index);

  // ======== caret (edit_caret.cpp) ========
  // Places the caret at (x, y) (x < 0: where it is); true when the view
  // scrolled and was redrawn.
  bool curposset(int32_t x, int32_t y, bool resetAnchor, bool rememberColumn, TMoveMode mode);
  // Moves the caret to (x, y) for the application: clamps it into the
  // text (a row below 0 is row 0), drops the selection and notifies; true
  // when the view scrolled.
  bool CurSet(int32_t x, int32_t y, TMoveMode mode);
  // Scrolls so that a caret at pixel x `px` (inside the text area) on row
  // `y` is visible; true when CLLeftOfs or CLTopOfs changed.
  bool movecurpos(int32_t px, int32_t y, int32_t margin, TMoveMode mode);
  // The column of row `y` whose boundary is nearest to pixel `p` (from the
  // left end of the row text); `width` := that boundary's x. `pad` (or free
  // caret mode) lets the column run past the row's end.
  int32_t pixtocurindex(int32_t y, int32_t p, int32_t& width, bool pad);
  // The position (x = column, y = row) under a client pixel; column 0 with
  // LineSetOnly.
  TPoint GetPixtoCurpos(int32_t x, int32_t y, bool LineSetOnly);
  // The client pixel of a position's left top corner.
  TPoint GetCurPostoPix(int32_t x, int32_t y);
  // Puts the caret under a client pixel and scrolls horizontally to it;
  // draws nothing.
  void MousetoCurpos2(int32_t x, int32_t y);
  // The highest column the caret may take on its row in free caret mode.
  int32_t GetFcurposxLimit();
  // Str := the tab-expanded text before the caret (padded in free caret
  // mode); result: its length.
  int32_t GetCurIndex(String& Str);
  // The caret's display column in half-width units.
  int32_t GetDispCurPosx();
  int32_t DispCurposX2() { return GetDispCurPosx(); }
  // Spaces that pad row `y` (without end code) to `x` units; `x` spaces
  // for a row beyond the last.
  String GetSpacestr(int32_t y, int32_t x);
  // Row `y` (-1: the caret row) without end code, padded to the caret
  // column.
  String GetFreeCaretLine(int32_t y);
  // ======== movement (edit_move.cpp) ========
  // One character (or word) right or left; the selection grows to the new
  // caret with `select`, Shift or a held mouse button, else it is dropped.
  void MoveRightCur(TCurMoveMode mode, bool select);
  void MoveLeftCur(TCurMoveMode mode, bool select);
  // One row up (-1) or down (1), scrolling at the margins.
  void MoveUPDOWN(int16_t n);
  // n rows up (negative) or down, aiming at the remembered column's pixel x.
  void MoveUPDOWNCOM(int32_t n);
  // Start and end of the caret row.
  void MoveLinetop();
  void MoveLineEnd();
  // Start and end of the text (before the EOF mark); Shift selects.
  void SetHome();
  void SetEnd();
  // The column where a word move from the caret ends (the row may change);
  // word := the characters passed over.
  int32_t wordpaster(TDirection direction, String& word);
  // The class of one UTF-16 unit (a high surrogate stands for its pair).
  TStringType Getwordpaster(char16_t ch);
  // Selects the word at the caret.
  void WordSel();
  // Page Up (dir < 0) and Page Down: the view and the caret move a page;
  // where the view cannot move, the caret moves alone.
  void MovePage(int32_t dir);
  // ======== selection (edit_select.cpp) ========
  // The selected range ordered (a stream end at column 0 of a later row
  // reads as the end of the row before); result Selmode.
  bool GetSelLine(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2);
  // Selects (x1, y1) … (x2, y2); the caret goes to (x2, y2).
  void SetSelLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // The text between two positions; in box mode over several rows, the
  // box's piece of every row, each followed by CR LF.
  String GetStr(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // GetStr from the anchor to the end, selection or not.
  String GetSelText();
  // The selected text, empty without a selection.
  String GetSelText2();
  String SelText() { return GetSelText2(); }
  void SetSelText3(const String& value);
  void SetSelTextValue(const String& value) { SetSelText3(value); }
  // SelLength: the length of GetSelText; writing it selects that many
  // units from the caret (backwards when negative), end codes included.
  int32_t Getsellength();
  void Setsellength(int32_t n);
  int32_t SelLength() { return Getsellength(); }
  void SetSelLength(int32_t n) { Setsellength(n); }
  // Selects the whole text (nothing on an empty text); box mode goes off.
  void SelectAll();
  void AllSel();
  // The columns [left, right) a box selection ending at column ex covers
  // on `row`.
  void GetSelPosx(int32_t ex, int32_t row, int32_t& left, int32_t& right);

  // ======== editing (edit_edit.cpp) ========
  // What one replacement did to the rows: rows first … last now hold the
  // new text, `added` rows more than before (negative: fewer); (endX,
  // endY) is the position just after the inserted text.
  struct TRowChange {
    int32_t first = 0, last = 0, added = 0;
    int32_t endX = 0, endY = 0;
  };
  // The one primitive every change of the text goes through: replaces the
  // row positions (x1, y1) … (x2, y2) (ordered; clamped into the rows,
  // never taking the EOF mark) by `text`, whose line ends must be CR LF
  // and which holds no U+0000. Rows are cut after every CR LF; a row left
  // without end code takes the rows after it in up to the next end code.
  // Neither the caret nor the view changes.
  TRowChange ReplaceText(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const String& text);
  // Text as the rows can hold it: every LF, lone CR and CR LF a CR LF;
  // every U+0000 (the row list's EOF mark) a U+FFFD.
  static String RowText(const String& text);
  // Deletes the selection, records it and runs the end job when asked.
  void DelSelText(bool endJob, bool box);
  TUndoAction DelSelText2(String& deleted, bool box, int32_t& first, int32_t& last, int32_t& limit);
  // Inserts text at the caret (as a block with `box`), records it and runs
  // the end job when asked; empty text does nothing.
  void SetSelText(const String& text, bool endJob, bool box);
  TUndoAction SetSelText2(String& text, bool moveCaret, bool box, int32_t& first, int32_t& last, int32_t& limit,
                          int32_t& startX, int32_t& startY);
  // Replaces the selection by S.
  void TextPaste(const String& S);
  // Types text at the caret, in insert or overwrite mode.
  void TextWrite(const String& text);
  // Re-wraps and repaints after a change and places the caret.
  void TextWriteEndJob(int32_t column, int32_t first, int32_t last, int32_t limit);
  // Replaces (x1, y1) … (x2, y2) by Str (x2 < 0: through row y2's line
  // break; y2 < 0: insert only).
  void PrintText(const String& Str, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void PrintTextEX(const String& text, int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool redraw);
  // Replaces whole rows index1 … index2 (-1: none, insert before index1)
  // by Str; index2 := the last row the caller must repaint.
  void PrintText2(const String& Str, int32_t& index1, int32_t& index2);
  // Turns the EOF mark of the last row `row` into CR LF before a new EOF
  // row and appends the box record of that line break to `records`.
  void ChangeEofCode(String& records, int32_t row);

  // ======== undo (edit_undo.cpp) ========
  // Records a change (Posx -1: at the start of the selection); false when
  // it was longer than UndoBuf and so not recorded.
  bool EditSave(TUndoAction Action, const String& Str, int32_t Posx, int32_t posy);
  void Undo();
  void Redo();
  // Forgets all history; the text is not modified.
  void ClearUndoRecord();
  // Empty one list.
  void KillUndoRecord();
  void KillRedoRecord();
  // Turning recording off forgets both histories, which would no longer
  // match the text.
  void SetUndoRecValue(bool value);
  bool UndoFailed() const { return Undofail; }
  const TUndoLog& UndoHistory() const { return UndoList; }
  const TUndoLog& RedoHistory() const { return RedoList; }
  // Changes recorded between BeginUndoGroup and the matching EndUndoGroup
  // are undone and redone as one step. Pairs nest; the outermost pair
  // makes the group. Without them every record is its own step, as ever.
  void BeginUndoGroup();
  void EndUndoGroup();
  // Takes the first record (column, row, length, text) off a box record
  // string and puts it in front of `collected`; false (after
  // "Error:OC010_BoxUndo", s emptied) when it does not parse.
  bool EncodeBoxStatus(String& s, String& collected, int32_t& x, int32_t& y, String& text);
  // Anchor := (x, y), end := the position `text`'s length further on.
  void SetSelcurPos(const String& text, int32_t x, int32_t y);

  // ======== commands (edit_commands.cpp) ========
  // The keys: Delete and Backspace (the character at or before the caret,
  // or the selection), Ctrl+Delete and Ctrl+Backspace (to the end or start
  // of the word), Return (a line break, with AutoIndent the indent of the
  // line), Tab (a tab replacing the selection), Escape.
  void DeleteKey();
  void BackKey();
  void WordDel();
  void WordBak();
  void PushReturn();
  void TabOut();
  void Escape();
  // From the start of the caret's logical line to the caret, and from the
  // caret to the end of the line (its end code stays).
  void LineDelTop();
  void LineDelEnd();
  // Range commands on rows index1 … index2 (with word wrap, the logical
  // lines holding them); index2 < index1 does nothing. index2 := the last
  // row the caller repaints. wordF: U+3000 is white space too.
  void QWTrimRight(int32_t& index1, int32_t& index2, bool wordF);
  void QWTrimLeft(int32_t& index1, int32_t& index2, bool wordF);
  void QWTrim(int32_t& index1, int32_t& index2, bool wordF);
  // Aligns each row left, centred or right within Clm display columns
  // (full-width counts 2), its white space trimmed first. Clm is taken
  // at most as AlignColumnLimit: no row is padded past what it may hold.
  void MoveStr(int32_t& index1, int32_t& index2, TMoveState Movestate, int32_t Clm);
  // The columns a row may hold: the farthest a caret may stand
  // (MaxCurposX, where the ruler ends), or the wrap column when wider.
  int32_t AlignColumnLimit() const { return std::max(Fmaxcurposx, FColumn); }
  // Expands the tabs of the rows to spaces.
  void LineTabtoSpc(int32_t& index1, int32_t& index2);
  // One row trimmed at its end or start, its end code kept.
  static String TrimRight2(const String& text, bool wordF);
  static String TrimLeft2(const String& text, bool wordF);
  // ======== search (edit_search.cpp) ========
  // The control asks OnFind where the search string occurs; these keep
  // the state between calls (SearchParam) and fire OnFindHit, OnFindNoHit,
  // OnFindChange and OnFindChangeEnd.
  // Sets the search string and resets the search.
  void FindInit(const String& findchr);
  // The first occurrence from the start of the text.
  void FindStart();
  // The next occurrence forwards / backwards (from the caret after a caret
  // move); after a search that found nothing, the next wraps around.
  void FindDown();
  void FindUP();
  // Replaces occurrences by Changechr: all of the text (from the top with
  // TopStartF, else from the caret) or, without AllChangeF, within the
  // selection; kakuninF asks OnFindChange before each one.
  void FindChange(const String& findchr, const String& Changechr, bool AllChangeF, bool kakuninF, bool TopStartF);
  // Shows the current hit on HitColor.
  void SetFindHitFocus(TColor HitColor);
  // Drops the hit's mark; the next search starts at the caret.
  void FindReset();
  // One forward step (replacing with `replace`); false when aborted.
  bool CurrentChangeJob(bool replace);
  // One backward step.
  void BackFind();
  // The search window of `row`: the row and as much of the rows after it
  // (up to Endposy) as the search string, less one unit, can cover.
  String GetTaisyoText(int32_t row);
  // One row's searchable text (Endposy without its last Endmargin units).
  String GetTaisyostr(int32_t row);
  // ======== files (edit_files.cpp) ========
  // Loads a file with detection; false when it could not be read (the
  // text is then empty and axCharCode cdNull, or left as it was under
  // KeepTextOnFailedLoad) or loading failed (the text is left as it was:
  // the file is read into a list of its own, taken over only when whole).
  bool LoadFromFile(const String& Filename);
  // CCode in: the code to read with (cdAuto detects); out: the code used.
  bool LoadFromFile2(const String& Filename, TCharCode& CCode);
  // Reads and decodes a file (its first `len` bytes; -1: all) without
  // touching the control.
  String LoadFromFile3(const String& Filename, TCharCode& CCode, int32_t len);
  // Saves with the text's own code (DefCharCode when it has none) and
  // line ends; SaveToFile2 with the given ones (cdNull: DefCharCode).
  bool SaveToFile(const String& Filename);
  bool SaveToFile2(const String& Filename, TCharCode CCode, TEOLCode EOLCode);
  // Wall-clock times of the last LoadFromFile2, in milliseconds: all of
  // it, the string list's reading and decoding, and the wrapping.
  struct TLoadTimes {
    double total_ms = 0, read_ms = 0, wrap_ms = 0;
  };
  const TLoadTimes& LastLoadTimes() const { return FLoadTimes; }
  // Why the last LoadFromFile2 returned false (lfNone after a success).
  enum TLoadFailure { lfNone, lfUnreadable, lfTooLarge, lfNoMemory, lfLineTooLong, lfFailed };
  TLoadFailure LastLoadFailure() const { return FLoadFailure; }
  // Whether a file that cannot be read leaves the text, its code and the
  // undo history as they were (default false: the text becomes empty).
  bool KeepTextOnFailedLoad() const { return FKeepTextOnFailedLoad; }
  void SetKeepTextOnFailedLoad(bool v) { FKeepTextOnFailedLoad = v; }
  // The longest line a load takes (in UTF-16 units, line end included):
  // caret and selection positions are 32-bit, so a longer line could not
  // be reached and is refused (lfLineTooLong). Tests lower it.
  static constexpr int64_t kMaxLoadLine = int64_t(INT32_MAX) - 2;
  int64_t MaxLoadLine() const { return FMaxLoadLine; }
  void SetMaxLoadLine(int64_t v) { FMaxLoadLine = v; }
  // -- texts not loaded whole --
  // True when the text last loaded lacks part of its file: binary data
  // (an empty text), a text cut at a zero byte, undecodable bytes
  // replaced, or a file too large to read. Saving it over that file would
  // destroy what the text lacks, so the saves below refuse it (false)
  // unless `Force` says the user agreed; any other file is saved as usual.
  bool axTextPartial() const { return FTextPartial; }
  bool SaveWouldLoseData(const String& Filename) const;
  bool SaveToFile(const String& Filename, bool Force);
  bool SaveToFile2(const String& Filename, TCharCode CCode, TEOLCode EOLCode, bool Force);

  // ======== window and metrics (edit_window.cpp) ========
  // Re-wrap (when on) and redraw everything.
  virtual void RefreshLine();
  // Re-measures the font, re-lays the text area and redraws (window only).
  void ReDesign();
  // Empties the text and makes the window again.
  void ReCreate();
  // The canvas state text output starts from: background brush (clear),
  // a one-pixel solid pen in CREOFcolor, the font made from LOGFONT.
  void SetDefCanvasSt();
  // Watches the IME composition start and end, then the platform's default.
  void DefaultHandler(TMessage& msg) override;
  void Loaded() override;
  // A pixel value scaled by the screen DPI (inverse: divided by it).
  int32_t ScX(int32_t v, bool inverse);
  int32_t ScY(int32_t v, bool inverse);

  // ======== paint (edit_paint.cpp) ========
  // Every redraw draws at once on the control's canvas; nothing waits for
  // a paint cycle. Rows are drawn only while visible and whole.
  // The paint cycle: ClearText, then OnPaint.
  void Paint() override;
  // Full redraw of everything visible ("Error:OC_ClearText" on failure).
  void ClearText();
  // Rows of `type`'s range in normal colours, margins and the underline;
  // not the top band.
  void ClearText2(TClrType type, int32_t index1, int32_t index2);
  // Rows y1 … y2 with the caret hidden; -1 for y1: the first visible
  // row, -1 for y2: y1 + ClLineCount - 1.
  void DrawLine(int32_t y1, int32_t y2);
  // ClearText confined to (x1, y1)-(x2, y2), top band left alone;
  // x1 = -1: ClearText itself.
  void ClearTextRC(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // Rows first … last through PrintTextCL.
  void Textdraw(int32_t first, int32_t last);
  // The canvas width of row i (text `row`) with its tabs expanded, as
  // TextWidth(TabtoSpace(row)); a long row's is kept between calls.
  int32_t RowWidth(int32_t i, const String& row);
  // The kept measures of long rows, made on first use.
  LongRows& KeptRows();
  // Row y (text `row`, at least FLongRowUnits long): the width of
  // TabtoSpace of its first n units, from kept points; -1 when n is past
  // the row or inside a surrogate pair (then measure it).
  int32_t LongRowPrefixWidth(int32_t y, const String& row, size_t n);
  // Row i by reference where the list gives one, else copied into tmp.
  const String& RowRef(int32_t i, String& tmp);
  // The list's RowsStamp when `s` is the list's own row y (as RowRef
  // gives it), else 0: what LongRows::Get may trust without comparing.
  uint64_t RowStamp(int32_t y, const String& s);
  // Background below the last drawable row, then margins and numbers of
  // rows first … last.
  void EriaClr(int32_t first, int32_t last);
  // The top band: background, ruler, OnUserAroundDraw, ruler caret.
  void AroundDraw();
  // Draws (show) or erases the caret-row underline under `row`.
  void ShowPrintuline(int32_t row, bool show);
  void ShowPrintuline2(int32_t oldRow, int32_t newRow);
  // Ruler caret and OnUserCaretDraw; records the caret as the old one.
  void UserCaretDraw(bool Mode);
  // The user-draw events, each followed by SetDefCanvasSt when assigned.
  void UserClientTextDraw(int32_t L1, int32_t L2, const TRect& rc);
  void UserClientDraw();
  void UserAroundDraw(int32_t limit);
  // A row clamped to the visible rows from above / from below.
  int32_t GetIndexTop(int32_t i);
  int32_t GetIndexEnd(int32_t i);
  // The row exists and is visible.
  bool ISDrawLine(int32_t i);

  // While one lives, nothing is drawn (measuring, the caret and the scroll
  // bars still follow); whoever makes one redraws what changed afterwards.
  class TPaintPause {
   public:
    explicit TPaintPause(TQWEdit& e) : e_(e) { ++e_.FPaintPaused; }
    ~TPaintPause() { --e_.FPaintPaused; }
    TPaintPause(const TPaintPause&) = delete;
    TPaintPause& operator=(const TPaintPause&) = delete;

   private:
    TQWEdit& e_;
  };
  bool PaintPaused() const { return FPaintPaused > 0; }

  // ======== row rendering (edit_render.cpp) ========
  // Row `index` (text Str) at row-area y, repainted from text-area x to
  // the right edge: one opaque output, end mark, hooks, whitespace marks.
  void PrintTextCL(int32_t x, int32_t y, int32_t index, const String& Str);
  // The same for a row of FLongRowUnits or more: only the part in
  // view is expanded and output, from kept points of the row.
  void PrintLongRowCL(int32_t x, int32_t y, int32_t index, const String& Str);
  // Columns x1 … x2 - 1 of `row` (text Str), selected or normal.
  void PrintTextC(int32_t row, int32_t x1, int32_t x2, bool selected, const String& Str);
  // "[EOF]" or the line-end arrow at x after a row whose last character
  // (end code included) is `last`.
  void EndStringDraw(const TRect& rc, int32_t x, char16_t last, int32_t y);
  // The line-end arrow with its left edge at x, the row's top at y.
  void DrawCRMark(int32_t x, int32_t y, bool selected = false);
  // Text colour of a row in normal drawing (quoted lines).
  TColor GetQuotMarkColor(int32_t row);
  // Space and tab marks of Str drawn from x0 on the row at y, inside rc.
  void zspacedraw(const TRect& rc, int32_t x0, int32_t y, const String& Str, bool selected, const TTabPointBuff& buf);
  // Client x lies strictly inside a tab's expansion.
  bool ISTabInner(int32_t x, const TTabPointBuff& buf);

  // ======== highlighting (edit_highlight.cpp) ========
  // Links ("http://", "https:/", "mailto:", "mail:", "tag:") and, with
  // ShowHTMLTagColor, HTML tags of rows index1 … index2 drawn over them in
  // URLColor where they are on screen (ColorPrintText), or only inside RC.
  void ColorPrintText(int32_t index1, int32_t index2);
  void ColorPrintTextRC(int32_t index1, int32_t index2, const TRect& RC);
  // The L units from column x of row y (running on into later rows) in
  // FontColor on BackColor; crNormalF: back in normal colours. Anchor,
  // caret and selection colours are left as they were.
  void SetTxtColor(int32_t x, int32_t y, int32_t L, TColor FontColor, TColor BackColor, bool crNormalF);
  // The same for an application's drawing hook: optionally underlined,
  // bold and italic, cut to dx1 … dx2 unless dx1 is -1.
  void SetTxtColor2(int32_t x, int32_t y, int32_t L, TColor FontColor, TColor BackColor, bool UlineF, int32_t dx1,
                    int32_t dy1, int32_t dx2, int32_t dy2);
  void SetTxtColor3(int32_t x, int32_t y, int32_t L, TColor FontColor, TColor BackColor, bool UlineF, bool BoldF,
                    bool ItalicF, int32_t dx1, int32_t dy1, int32_t dx2, int32_t dy2);
  // The word at (Posx, posy), delimited by LimStr's characters, space, "|"
  // and TAB; the position moves on to the next word.
  String GetLimWord(int32_t& Posx, int32_t& posy, const String& LimStr);
  // The link at (Posx, posy) (with TopOnlyF: the first link of the logical
  // line, or the whole line when it has none); the position moves to the
  // start of the next logical line (posy -1 after the last).
  String TagSearch(int32_t& Posx, int32_t& posy, bool TopOnlyF);
  // Columns x1 … x2 (1-based) of `row` in URLColor and `style`, inside RC
  // (left -1: wherever they are).
  void ColorWriteStr(int32_t x1, int32_t x2, int32_t row, const TRect& RC, TFontStyles style);
  // The same for a row of FLongRowUnits or more (text t), from kept
  // points of the row.
  void ColorWriteLongRow(int32_t x1, int32_t x2, int32_t row, const TRect& RC, TFontStyles style, const String& t);
  // Up to L units of row y from column x in the current colours; L goes
  // down by the units taken.
  void ColorWriteStr2(int32_t x, int32_t y, int32_t& L, const TRect& RC);
  // ======== selection painting (edit_select_paint.cpp) ========
  // All visible rows with the current selection.
  void FullTXTSel();
  // After a caret move: extend the selection to the caret (keep, Shift or
  // a held button) or drop it.
  void TXTSelect(bool keep);
  // The selection's end := (x, y).
  void TXTSel(int32_t x, int32_t y, bool mouseDriven);
  // Drops the selection, repaints what it covered and notifies; anchor and
  // end := the caret.
  void ResetSel();
  bool Selmode() const { return Fselflug || AllFselflug; }
  // ======== ruler (edit_ruler.cpp) ========
  void DrawRuler(int32_t limit);
  void DrawRulerCaret(bool Mode);
  // Left margin and line numbers of rows first … last.
  void PrintLineNumber(int32_t first, int32_t last);

  // ======== scrolling (edit_scroll.cpp) ========
  // Scroll-bar and wheel messages; WM_VSCROLL answers the rows moved. The
  // control sends them to itself too: lParam 1 asks for a single step.
  void WMVSCROLL(TMessage& msg);
  void WMHSCROLL(TMessage& msg);
  void WMMOUSEWHEEL(TMessage& msg);
  // Recomputes the vertical range and the line-number column; true when the
  // left edge of the text moved.
  bool SetVScrollBarState(bool redraw);
  // Recomputes the horizontal range from the visible rows.
  void SetHScrollBarState(bool redraw);
  // The horizontal range, recomputed first when a vertical scroll has
  // changed the rows in view since it was last computed.
  int32_t HScrollMax();

  // ======== caret display (edit_caret_display.cpp) ========
  // Moves the system caret to the caret fields and notifies when the caret
  // moved (column, row or pixel x).
  void SetCurPos();
  // Creates and shows the system caret (2 × FontHeight) at the caret.
  void CaretSet();
  // The client point for the system caret at text-area pixel (px, py):
  // off the client area when the caret row is out of view.
  TPoint QWGetCaretPos(int32_t px, int32_t py);

  // ======== messages (edit_dispatch.cpp) ========
  // The registered caret messages and WM_XBUTTONDOWN, then the platform's.
  void WndProc(TMessage& msg) override;

  // ======== keyboard (edit_keys.cpp) ========
  // WM_KEYDOWN: OnKeyDown, then the key commands (read-only refuses the
  // ones that change text). WM_CHAR: OnKeyPress, then typing; a lead byte
  // of code page 932 pairs with the WM_CHAR waiting after it.
  void WMKEYDOWN(TMessage& msg);
  void WMCHAR(TMessage& msg);
  // Alt: the key is looked at for CaretScrollFix; Alt+character never types.
  void WMSYSKEYDOWN(TMessage& msg);
  void WMSYSCHAR(TMessage& msg);
  // KeyRpc := 0, then OnKeyUp.
  void KeyUp(uint16_t& Key, TShiftState Shift) override;
  int32_t KeyRepeatRows() const { return KeyRpc; }
  bool KeyDownActive() const { return keydownf; }

  // ======== mouse (edit_mouse.cpp) ========
  // One auto-scroll step of Timer1.
  void Timer1Timer(TObject* Sender);
  // The work of a move: the auto-scroll zone, else the caret to (x, y)
  // and, with `down`, the selection to it (`drag`: a text drag, where only
  // the caret follows).
  void MouseMoveJob(int32_t x, int32_t y, bool down, bool drag);
  // During a drag over the control: the caret follows the mouse, and
  // Timer1 runs while the mouse is within 5 pixels of the client area.
  void MoveSynchroMouse();
  // Whether (column x, row y) lies inside the selection; ends included.
  bool IsInnerSelect(int32_t x, int32_t y);
  // The ordered selection and whether the caret lies inside it.
  bool IsInnerSelect2(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2);

  // ======== clipboard (edit_clipboard.cpp) ========
  // Copies the selection to the clipboard as CF_UNICODETEXT (nothing
  // without a selection).
  void TxtCopy();
  void CopyToClipboard() { TxtCopy(); }
  // Copies, then deletes the selection; OnChange fires either way.
  void Cut();
  // Deletes the selection; OnChange.
  void ClearSelection();
  // Replaces the selection by the clipboard text (CR LF line breaks).
  void Paste();
  // Puts `text` on the clipboard; nothing for empty text or a clipboard
  // another window holds.
  void PutClipBord(const String& text);
  // (x, y) packed as EM_GETSEL reports it: the column's low 16 bits, the
  // row limited to 32767 in the high word.
  static int32_t getmakelong(int32_t x, int32_t y);
  // The edit-control messages; positions are (column, row) of the rows.
  void WMCOPY(TMessage& msg);
  void WMCUT(TMessage& msg);
  void WMPASTE(TMessage& msg);
  void WMCLEAR(TMessage& msg);
  void WMUNDO(TMessage& msg);
  void WMGetText(TMessage& msg);
  void WMGetTextlength(TMessage& msg);
  void WMSetText(TMessage& msg);
  void EMGETSEL(TMessage& msg);
  void EMSETSEL(TMessage& msg);
  void EMREPLACESEL(TMessage& msg);
  void EMCANUNDO(TMessage& msg);
  void EMGETLINE(TMessage& msg);
  void EMLINELENGTH(TMessage& msg);
  void EMGETLINECOUNT(TMessage& msg);
  void EMGETFIRSTVISIBLELINE(TMessage& msg);

  // ======== IME (edit_ime.cpp) ========
  // Moves the composition window to client point (x, y) and gives it the
  // control's font; only while the control has the focus.
  void IMESet(int32_t x, int32_t y);
  // Commits the composition in progress (the result then arrives as
  // WM_IME_COMPOSITION).
  void IMECOMPLETE();
  // Reconverts a selection within one row: the caret to its start, then
  // IMEReconvertJob (imrAuto) or OnIMEReConvert (imrManual); any other
  // selection is only dropped.
  void IMEReConvert();
  // The reading of Str becomes the composition, converted, with the
  // candidate list open; nothing without the language service.
  void IMEReconvertJob(const String& Str);
  void SetImeStatus(uint32_t IMEconvmode, uint32_t IMEsentmode, bool IMEActiveF);
  // The conversion and sentence mode; result: the open state.
  bool GetImeStatus(uint32_t& IMEconvmode, uint32_t& IMEsentmode);

  // ======== drag and drop (edit_drag.cpp) ========
  // The dragging state: FTxtDragF, the caret follows the mouse, the
  // selection's end kept as the start of a move.
  void DragInit();
  // The drop at the caret of Str: the control's own selection (SelfDropF:
  // moved, or copied with Ctrl; onto itself or read-only only deselected)
  // or text from elsewhere (replacing the selection it lands in).
  void DropText(const String& Str, bool SelfDropF);
  // Ends the dragging state. Not SelfDropF: the text went elsewhere, so a
  // selection left is deleted as an undoable step (moved), or only
  // deselected with Ctrl (copied); the clipboard is never touched.
  void DropFinish(bool SelfDropF);
  // Runs an OLE drag of Str from Sender; returns when it is dropped or
  // cancelled. A cancelled drag, or one no target took, leaves the text.
  void ManualStartDrag(TQWEdit* Sender, const String& Str);
  // For applications running their own OLE drag between editors.
  void OLEDragInitEx();
  void OLEDragOverEx();
  void OLEDropTextEx(const String& Str, int32_t ClientPosX, int32_t ClientPosY, TShiftState Shift);
  void OLEDropfinishEx();
  // The registered OLE drop target (dmOLEAuto windows only), or null.
  TDropTarget* DropTarget() const { return FDropTarget; }
  bool TxtDragF() const { return FTxtDragF; }
  // The editor whose OLE drag runs, if any (one per process).
  static TQWEdit* SourceEditor();
  TStartDragEvent OnStartDrag;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TEndDragEvent OnEndDrag;

 protected:
  void InitOlEDropTarget();
  void ClearOLEDropTarget();
  void OleDragEnter(IDataObject* DataObj, int32_t KeyState, TPoint& Point, int32_t& Effect);
  void OleDragOver(IDataObject* DataObj, int32_t KeyState, TPoint& Point, int32_t& Effect);
  void OleDragDrop(IDataObject* DataObj, int32_t KeyState, TPoint& Point, int32_t& Effect);
  void OleDragLeave(IDataObject* DataObj);
  // When a drag leaves or drops: the caret shown while text hovered over a
  // control without the focus goes, and the control with the focus, whose
  // caret the hover took (there is one), has it and its timer again.
  void EndHoverCaret();
  // The caret back at the selection's end after a drag that moved nothing.
  void CaretBackFromDrag();
  // Another control's or program's drag over this one follows the mouse
  // as a press does, which turns CaretScrollFix off: the application's
  // value is kept when the hover starts and put back when it ends.
  void KeepCaretFixForHover();
  void RestoreCaretFixAfterHover();
  // `format` is CF_UNICODETEXT or CF_TEXT; `pt` screen pixels. False when
  // the point lies outside the client area and nothing was dropped.
  bool OLEDropText(HGLOBAL memory, uint32_t format, TPoint pt);
  void OLEDropFiles(HDROP drop);
  // The platform drag of dmAutomatic, within the control: started by a
  // press inside the selection, ended by the release (a drop when it lies
  // in the client area) or cancelled by Escape, the right button or the
  // loss of the focus.
  void DoStartDrag();
  void DragMoveJob(int32_t X, int32_t Y);
  void DoEndDrag(int32_t X, int32_t Y, bool cancelled);
  // Escape during a platform drag; true when the message was taken.
  bool DragKeyJob(TMessage& msg);
  // The selection that went elsewhere, deleted with undo and notified.
  void DeleteMovedSelection();

 private:
  bool FPlatformDragF = false;

 public:
  // ======== touch (edit_touch.cpp) ========
  // Whether the mouse message being handled was made from touch or pen.
  bool IsTouchMessage();
  // Draws (show) or erases the marker under text position (column, row).
  void DrawTouchMarker(int32_t column, int32_t row, bool show);
  // Hit test of client point (x, y): without selection 1 on the caret's
  // marker; with it 1 on the selection end's, 2 on the anchor's; else 0.
  int32_t ISTouchMarker(int32_t x, int32_t y, bool selection);
  // A pan: scroll, or move the caret or the selection's end; true when
  // the gesture was handled (always).
  bool GestureJob(const TGestureEventInfo& info);
  // One pan step; direction 1 down, 2 up, 3 right, 4 left.
  void TouchMoveJob(bool selection, int32_t direction);
  // Anchor and end of the selection exchanged; the caret on the new end.
  void SwapSelposition();
  // Where the popup menu of a touch selection goes (screen pixels).
  void GetTouchPopUpPos(TPoint& pos);
  TGestureEvent OnGesture;

 protected:
  void DoGesture(const TGestureEventInfo& info, bool& handled);
  void WMGesture(TMessage& msg);
  // A press: a touch tap or press-and-hold enters its mode (true: the
  // press is handled); a mouse press leaves the caret mode.
  bool TouchPressJob(TMouseButton Button, int32_t X, int32_t Y);
  // Draws or erases the markers of the current mode.
  void TouchMarkers(bool show);

 public:
  // ======== published properties (edit_props.cpp) ========
  // Setters named after their property store the value (clamped where the
  // range is fixed); those that change what is shown also re-measure and
  // repaint (edit_window.cpp, edit_paint.cpp).
  TCharCode DefCharCode() const { return FDefCharCode; }
  void SetDefCharCode(TCharCode v) { FDefCharCode = v; }
  // The composition in the line (off by default: the composition window
  // is drawn over the text after the caret): while composing, the rest of
  // the caret's row is drawn after the composition, moved right, until
  // the result or a cancel; the rows change only with the result. On
  // reconversion the composition takes the selected word's place.
  bool InlineComposition() const { return FInlineComposition; }
  void SetInlineComposition(bool v) { FInlineComposition = v; }
  TIMEReconvMode IMEReconvMode() const { return FIMEReconvMode; }
  void SetIMEReconvMode(TIMEReconvMode v) { FIMEReconvMode = v; }
  // Answers WM_IME_REQUEST IMR_DOCUMENTFEED with the caret's row, the
  // caret and the selection within it (off by default: the request is
  // answered 0), so that a host's input method can read the text around
  // the caret (RequestSurroundingText, qw/platform/imm.h).
  bool IMEDocumentFeed() const { return FIMEDocumentFeed; }
  void SetIMEDocumentFeed(bool v) { FIMEDocumentFeed = v; }
  bool UndoRec() const { return FUndoSaveF; }
  void SetUndoRec(bool v) { SetUndoRecValue(v); }
  // FindChange records its whole run of replacements as one undo step
  // (off by default: one step per replacement).
  bool ReplaceUndoGroup() const { return FReplaceUndoGroup; }
  void SetReplaceUndoGroup(bool v) { FReplaceUndoGroup = v; }
  // Undo by typing burst (off by default: one step per typed character).
  // Characters typed one after another at the moving caret join one undo
  // step: a caret move, another command or a pause longer than
  // UndoBurstPause milliseconds starts a new one, and a typed space or a
  // line break ends the step it joins. IME results stay one step each.
  bool UndoTypingBurst() const { return FUndoTypingBurst; }
  void SetUndoTypingBurst(bool v);
  int32_t UndoBurstPause() const { return FUndoBurstPause; }
  void SetUndoBurstPause(int32_t ms) { FUndoBurstPause = std::max(ms, 0); }
  bool FreeCaretMode() const { return FFreeCaretMode; }
  void SetFreeCaretMode(bool value);
  bool CaretScrollFix() const { return FCaretFixMode; }
  void SetCaretScrollFix(bool v) { FCaretFixMode = v; }
  int32_t TopMargin() const { return iCTopOfs; }
  void SetTopOfs(int32_t value);
  void SetTopMargin(int32_t v) { SetTopOfs(v); }
  int32_t LeftMargin() const { return icleftofs2; }
  void SetLeftOfs(int32_t value);
  void SetLeftMargin(int32_t v) { SetLeftOfs(v); }
  uint8_t ScrollStep() const { return FSCrollStep; }
  void SetScrollStep(uint8_t v) { FSCrollStep = v; }
  uint8_t WheelStep() const { return FWHEELStep; }
  void SetWheelStep(uint8_t v) { FWHEELStep = v; }
  bool CurSetMode() const { return FCurSetMode; }
  void SetXlim(bool value);
  void SetCurSetMode(bool v) { SetXlim(v); }
  TColor SelColor() const { return FSelColor; }
  void Setselcolor(TColor value);
  void SetSelColor(TColor v) { Setselcolor(v); }
  TColor CREOFcolor() const { return FCREOFcolor; }
  void SetCREOFcolor(TColor value);
  bool ShowRuler() const { return FshowRuler; }
  void SetFShowRuler(bool value);
  void SetShowRuler(bool v) { SetFShowRuler(v); }
  bool ShowRulerCur() const { return FshowRulerCur; }
  void SetFShowRulerCur(bool value);
  void SetShowRulerCur(bool v) { SetFShowRulerCur(v); }
  uint8_t RulerCurWidth() const { return FRulerCurwidth; }
  void SetFRulerCurWidth(uint8_t value);
  void SetRulerCurWidth(uint8_t v) { SetFRulerCurWidth(v); }
  uint8_t TabCount() const { return Ftabcount; }
  void Settabcount(uint8_t value);
  void SetTabCount(uint8_t v) { Settabcount(v); }
  bool ShowEOF() const { return FShowEOF; }
  void SetFShowEOF(bool value);
  void SetShowEOF(bool v) { SetFShowEOF(v); }
  bool ShowCR() const { return FShowCR; }
  void SetFShowCR(bool value);
  void SetShowCR(bool v) { SetFShowCR(v); }
  bool ShowDblSpace() const { return FShowDblSpace; }
  void SetFShowDblSpace(bool value);
  void SetShowDblSpace(bool v) { SetFShowDblSpace(v); }
  bool ShowSglSpace() const { return FShowSglSpace; }
  void SetFShowSglSpace(bool value);
  void SetShowSglSpace(bool v) { SetFShowSglSpace(v); }
  bool ShowTAB() const { return FshowTab; }
  void SetFShowTAB(bool value);
  void SetShowTAB(bool v) { SetFShowTAB(v); }
  int32_t UndoBuf() const { return Fundobuf; }
  void SetUndoBuf(int32_t v) { Fundobuf = v; }
  int32_t LineSpace() const { return FLineSpace; }
  void SetLineSpace(int32_t value);
  TLineSizeUnit LineSpaceUnit() const { return FLineSpaceUnit; }
  void SetLineSpaceUnit(TLineSizeUnit value);
  bool ShowUnderLine() const { return Fcuruline; }
  void SetShowUnderLine(bool v) { Fcuruline = v; }
  bool AutoIndent() const { return FAutoindent; }
  void SetAutoIndent(bool v) { FAutoindent = v; }
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value);
  TColor Color() const { return FBGColor; }
  void SetBGColor(TColor value);
  void SetColor(TColor v) { SetBGColor(v); }
  bool ReadOnly() const { return FReadonly2; }
  void SetReadOnly(bool v) { FReadonly2 = v; }
  bool HorzScrollBar() const { return FHorzSCrollBar; }
  void SetHorzScrollBar(bool value);
  bool VertScrollBar() const { return FVertScrollBar; }
  void SetVertScrollBar(bool value);
  int32_t VertScrollLimit() const { return FVertScrollLimit; }
  void SetVertScrollLimit(int32_t value);
  bool WordWrap() const { return FWordWrap; }
  void SetextWordWrap(bool value);
  void SetWordWrap(bool v) { SetextWordWrap(v); }
  bool AutoWrap() const { return FAutoWrap; }
  void SetAutoWrap(bool v) { FAutoWrap = v; }
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool v) { FWantTabs = v; }
  int32_t Column() const { return FColumn; }
  void SetColumn(int32_t column);
  // Line-breaking rules for word wrap (off by default: rows are cut by
  // width alone). With Kinsoku, no row starts with a character of
  // KinsokuLineStart (closing brackets, 、。, small kana, …) nor ends with
  // one of KinsokuLineEnd (opening brackets), and with HangingPunctuation
  // (on by default, effective with Kinsoku) a character of HangingChars
  // may stand one cell past the wrap width. WordBreakLatin keeps a run of
  // Latin letters and digits on one row when it fits in one. A row that
  // no rule can be kept for is cut at the width. Changing any of them
  // re-wraps the text.
  bool Kinsoku() const { return FKinsoku; }
  void SetKinsoku(bool value);
  bool HangingPunctuation() const { return FHangingPunctuation; }
  void SetHangingPunctuation(bool value);
  bool WordBreakLatin() const { return FWordBreakLatin; }
  void SetWordBreakLatin(bool value);
  const String& KinsokuLineStart() const { return FKinsokuLineStart; }
  void SetKinsokuLineStart(const String& value);
  const String& KinsokuLineEnd() const { return FKinsokuLineEnd; }
  void SetKinsokuLineEnd(const String& value);
  const String& HangingChars() const { return FHangingChars; }
  void SetHangingChars(const String& value);
  const String& QuotMarkStr() const { return FQuotMarkstr; }
  void SetQuotMarkStr(const String& v) { FQuotMarkstr = v; }
  bool ColorPrintF() const { return Fcolorprintf; }
  void SetColorPrintF(bool v) { Fcolorprintf = v; }
  bool ShowHTMLTagColor() const { return FShowHTMLTagColor; }
  void SetShowHTMLTagColor(bool v) { FShowHTMLTagColor = v; }
  TColor URLColor() const { return FURLColor; }
  void SetURLColor(TColor value);
  TColor QuotMarkColor() const { return FQuotMarkcolor; }
  void SetQuotMarkColor(TColor value);
  TColor UlineColor() const { return FUlineColor; }
  void SetUlineColor(TColor value);
  TColor RulerColor() const { return FRulerColor; }
  void SetRulerColor(TColor value);
  TColor RulerCurColor() const { return FRulerCurColor; }
  void SetRulerCurColor(TColor value);
  uint8_t RulerHeight() const { return FRulerHeight; }
  void SetRulerHeight(uint8_t value);
  const String& Version() const { return FversionStr; }
  void SetVersion(const String& v) { FversionStr = v; }
  bool ShowLineNumber() const { return FShowlineNumber; }
  // Line numbers count the text's lines (off by default: every display
  // row is numbered): the first row of each line has the line's number,
  // the other rows of a wrapped line none.
  bool LogicalLineNumbers() const { return FLogicalLineNumbers; }
  void SetLogicalLineNumbers(bool value);
  void SetLineNumber(bool value);
  void SetShowLineNumber(bool v) { SetLineNumber(v); }
  // Recomputes LineNoWidth and the text's left edge (one step of ReDesign).
  void SetShowLineNumber();
  uint8_t LineNoColumn() const { return FlineNoColumn; }
  void SetlineNoColumn(uint8_t value);
  void SetLineNoColumn(uint8_t v) { SetlineNoColumn(v); }
  TQWDragMode DragMode() const { return Fdragmode; }
  void SetDragmode(TQWDragMode value);
  void SetDragMode(TQWDragMode v) { SetDragmode(v); }
  TCursor DragCursor() const { return FDragCursor; }
  void SetDragCursor(TCursor v) { FDragCursor = v; }
  bool BoxSelMode() const { return FBoxSelmode; }
  void SetBoxSelmode(bool value);
  void SetBoxSelMode(bool v) { SetBoxSelmode(v); }
  bool BoxColumFix() const { return FBoxColumFix; }
  void SetBoxColumFix(bool v) { FBoxColumFix = v; }
  TColor TouchMarkerColor() const { return FTouchMarkerColor; }
  void SetTouchMarkerColor(TColor v) { FTouchMarkerColor = v; }

  // Republished platform properties the platform control does not carry
  // yet (TabStop, Width, Height, Cursor, Enabled and Visible it does).
  int32_t TabOrder() const { return FTabOrder; }
  void SetTabOrder(int32_t v) { FTabOrder = v; }
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool v) { FCtl3D = v; }
  bool ParentCtl3D() const { return FParentCtl3D; }
  void SetParentCtl3D(bool v) { FParentCtl3D = v; }
  bool DoubleBuffered() const { return FDoubleBuffered; }
  void SetDoubleBuffered(bool v) { FDoubleBuffered = v; }
  bool ParentDoubleBuffered() const { return FParentDoubleBuffered; }
  void SetParentDoubleBuffered(bool v) { FParentDoubleBuffered = v; }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool v) { FParentFont = v; }
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool v) { FParentShowHint = v; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool v) { FShowHint = v; }

  // ======== public properties ========
  TColor GetFontColor() { return Font().Color(); }
  void SetFontColor(TColor value) { Font().SetColor(value); }
  TColor axFontColor() { return GetFontColor(); }
  void SetaxFontColor(TColor v) { SetFontColor(v); }
  int32_t CurposX() const { return FCurposX; }
  int32_t CurposY() const { return FCurposY; }
  int32_t GCurposX() const { return FGCurposX; }
  int32_t GCurposY() const { return FGCurposy; }
  int32_t ECurposX() const { return FEcurposx; }
  int32_t ECurposY() const { return FEcurposy; }
  int32_t MaxCurposX() const { return Fmaxcurposx; }
  int32_t ReadCaretPosX() const { return curpixx + iCLeftOfs; }
  int32_t ReadCaretPosY() const { return curpixy + iCTopOfs; }
  int32_t ReadOldCaretPosX() const { return FOldCaretPosX; }
  int32_t ReadOldCaretPosY() const { return FOldCaretPosY; }
  int32_t CaretX() const { return ReadCaretPosX(); }
  int32_t CaretY() const { return ReadCaretPosY(); }
  int32_t OldCaretX() const { return ReadOldCaretPosX(); }
  int32_t OldCaretY() const { return ReadOldCaretPosY(); }
  int32_t ClOffsetX() const { return CLLeftOfs; }
  int32_t ClOffsetY() const { return CLTopOfs; }
  int32_t ClLineCount() const { return FCLLineCount; }
  int32_t DwclientX() const { return FdwclientX; }
  int32_t DwclientY() const { return FdwclientY; }
  int32_t LineHeight() const { return AFontsizeY; }
  int32_t FontWidth() const { return FontSizeX; }
  int32_t FontHeight() const { return FontSizeY; }
  int32_t LineNoWidth() const { return FLineNoColumnWidth; }
  bool insmode() const { return FInsMode; }
  void Setinsmode(bool v) { FInsMode = v; }
  bool modified() const { return Fmodified; }
  void Setmodified(bool v) { Fmodified = v; }
  bool CanRedo() const { return FCanRedo; }
  bool CustomEditF() const { return FCustomEditF; }
  void SetCustomEditF(bool v) { FCustomEditF = v; }
  bool MouseDownF() const { return FMouseDownF; }
  void SetMouseDownF(bool v) { FMouseDownF = v; }
  bool IMEChangingF() const { return FIMEChangingF; }
  const TSearchParam& SearchParam() const { return FSearchParam; }
  void SetSearchParam(const TSearchParam& v) { FSearchParam = v; }
  TTouchMode TouchMode() const { return FTouchMode; }
  int32_t TouchPopUpMenuHeight() const { return FTouchPopUpMenuHeight; }
  void SetTouchPopUpMenuHeight(int32_t v) { FTouchPopUpMenuHeight = v; }
  // The numbers registered for "WM_QWEdit_GETCARETPOS" and
  // "WM_QWEdit_SETCARETPOS"; the same for every control in the process.
  uint32_t GetCaretPosMessage() const { return WM_QWEdit_GETCARETPOS; }
  uint32_t SetCaretPosMessage() const { return WM_QWEdit_SETCARETPOS; }
  TTimer* AutoScrollTimer() const { return Timer1; }

  // ======== events ========
  TNotifyEvent OnChange;
  TNotifyEvent OnSelectionChange;
  TNotifyEvent OnMoveCaret;
  TNotifyEvent OnPaint;
  TChangeInsEvent OnChangeInsMode;
  TChangeRedoEvent OnChangeRedoMode;
  TChangeModifyEvent OnChangeModify;
  TCustomEditEvent OnCustomEdit;
  TFindEvent OnFind;
  TFindHitEvent OnFindHit;
  TFindNoHitEvent OnFindNoHit;
  TFindChangeEvent OnFindChange;
  TFindChangeEndEvent OnFindChangeEnd;
  TUserCaretDrawEvent OnUserCaretDraw;
  TUserAroundDrawEvent OnUserAroundDraw;
  TUserClientDrawEvent OnUserClientDraw;
  TUserClientTextDrawEvent OnUserClientTextDraw;
  TOLEDropTextEvent OnOLEDropText;
  TOLEDropFilesEvent OnOLEDropFiles;
  TManualStartDragEvent OnManualStartDrag;
  TNotifyEvent OnIMEChanging;
  TNotifyEvent OnIMEChanged;
  TNotifyEvent OnIMEReConvert;
  TOnMouseXDownEvent OnMouseXDown;
  TTouchMarkerDrawEvent ONTouchMarkerDraw;

 protected:
  // ---- object ----
  // Every property default and the internal starting values.
  void DefSet();
  // Resets the editing state (caret, selection, history, flags) without
  // touching the text, the properties or the font metrics.
  void init();

  // ---- mouse (edit_mouse.cpp) ----
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  // Marks the next press as the double click's own (it is swallowed).
  void DblClick() override;
  // Every left press ends with the caret placed and shown.
  void PlaceCaretAfterPress();
  // A press inside the selection: the drag it starts in the manual mode,
  // or the selection dropped.
  void StartSelectionDrag();
  bool InnerSelectAt(int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // The menu popped up at the right press: only OnContextPopup is raised.
  void WMContextMenu(TMessage& msg);
  // ---- IME (edit_ime.cpp) ----
  void WMImeComposition(TMessage& msg);
  void WMIMECHAR(TMessage& msg);
  void WMIMEREQUEST(TMessage& msg);
  // The handle for the IME calls; 0 before the window exists.
  HWND ImeWindow();
  // The caret's row without its end (CR LF or the EOF mark), the caret in
  // it and the selection's other end (the row's start or end when it lies
  // beyond).
  SurroundingText ImeSurroundingText();

  // ---- messages (edit_dispatch.cpp) ----
  // Registers every message handler with the platform's dispatch.
  void RegisterMessageHandlers();
  // ---- window (edit_window.cpp) ----
  void CreateParams(TCreateParams& params) override;
  void WMCREATE(TMessage& msg);
  void WMDestroy(TMessage& msg);
  void WMEraseBkgnd(TMessage& msg);
  void WMGetDlgCode(TMessage& msg);
  void CMFontChanged(TMessage& msg);
  void CMColorChanged(TMessage& msg);
  // LOGFONT from Font.
  void SetFontStatus();
  // Font metrics, line spacing and the marks' sizes from the canvas font.
  void SetcanvasSt();
  // Text-area geometry from the client size.
  void ClientSet();
  // Caret (hidden/shown) only while the window exists.
  void HideOwnCaret();
  void ShowOwnCaret();

  // ---- scrolling (edit_scroll.cpp) ----
  void WMSIZE(TMessage& msg);
  // Moves the view d pixels sideways (left when negative) as one
  // WM_HSCROLL of that distance: clamped to the range, one pixel scroll,
  // one redraw of the margins, one caret placement. HscrollInc := the
  // distance moved.
  void HScrollBy(int32_t d);
  // ---- caret display (edit_caret_display.cpp) ----
  void WMSETFOCUS(TMessage& msg);
  void WMKILLFOCUS(TMessage& msg);
  // The caret row can be seen (system caret placement).
  bool CaretRowVisible() const { return FCurposY >= CLTopOfs && FCurposY < CLTopOfs + FCLLineCount; }
  // ---- movement (edit_move.cpp) ----
  // Scrolls the caret back into view when CaretScrollFix may have left it
  // outside (the step the movement commands start with).
  void CaretScrollFixStep(bool rememberColumn);
  // Width of the tab-expanded first x units of the caret row, the caret's
  // pixel x before CLLeftOfs.
  int32_t CaretRowWidth(int32_t x) { return CaretTextWidth(x, FCurposY); }
  // Horizontal scrolls until curpixx lies inside the text area.
  void KeepCaretInViewX();
  // After a step over `ch` within the caret row (sign +1 right, -1 left):
  // the caret's pixel x, the view, the selection and the screen caret.
  void FollowStepInRow(const String& ch, int32_t sign, bool select);
  // After a word step that left the caret row: place it, selection, screen.
  void FollowWordStepOffRow(bool select);

  // ---- caret (edit_caret.cpp) ----
  // Width of the tab-expanded first x units of row y, padded with spaces
  // in free caret mode; the caret's x before CLLeftOfs is taken off.
  int32_t CaretTextWidth(int32_t x, int32_t y);
  // Pulls the caret and the selection's ends back into the rows (onto the
  // last row, the row's text outside free caret mode, never inside a
  // surrogate pair) and the first visible row into the scroll range, for
  // rows changed behind the control's back.
  void KeepPositionsInRows();

  // ---- selection painting (edit_select_paint.cpp) ----
  // Repaint after the selection's end moved from (OldFx, Oldfy) to
  // (nx, ny): stream down, up, along its row; the same for boxes.
  void SelCaretDO(int32_t nx, int32_t ny);
  void SelCaretUP(int32_t nx, int32_t ny);
  void SelCaretRL(int32_t nx, int32_t ny);
  void BOXSelCaretDO(int32_t nx, int32_t ny);
  void BOXSelCaretUP(int32_t nx, int32_t ny);
  void BOXSelCaretRL(int32_t nx, int32_t ny);
  // Rows the box covered before its end moved to row ny and no longer does,
  // back to normal colours.
  void BoxRowsLeft(int32_t ny);
  // Row r with the box of end column ex: normal, selected, normal.
  void BoxRow(int32_t r, int32_t ex);
  // Columns [a, b) of row r through PrintTextC; nothing when a >= b.
  void SelSegment(int32_t r, int32_t a, int32_t b, bool selected);
  void SelSegmentIfVisible(int32_t r, int32_t a, int32_t b, bool selected);
  // Full length of row r, end code included.
  int32_t SelRowLen(int32_t r);
  // Ruler caret, OnSelectionChange, OnMoveCaret (unless `caretMoved` is
  // false); the caret as last notified.
  void SelectionNotices(bool caretMoved = true);

  // ---- undo (edit_undo.cpp) ----
  // Moves the head of the undo list (fromUndo) or of the redo list to the
  // other list as kind `Action`.
  // Moves the head record to the other list as `Action`; `joined` when it
  // goes as the second record of a pair.
  void RedoSave(TUndoAction Action, bool fromUndo, bool joined = false);
  // The record being undone or redone may take the one beneath along.
  bool FUndoMayPair = true;
  // Applies the head record of `list` (the undo list when fromUndo).
  void Undo2(TUndoLog& list, bool fromUndo);
  // Undo2 for the head's whole undo group (drawn once at the end).
  void UndoStep(TUndoLog& list, bool fromUndo);
  // Typing bursts: the group a typed text joins (a new one when the burst
  // cannot go on), and what the burst looks like after it.
  void TypeInBurst(const String& text, bool lineBreak);
  void EndTypingBurst() { FBurst.group = 0; }
  struct TTypingBurst {
    uint32_t group = 0;    // 0: no burst going on
    int32_t x = 0, y = 0;  // the caret after the last typed text
    int32_t records = 0;   // UndoList.Count() after it
    int64_t time = 0;      // when it was typed (the platform clock)
  };
  TTypingBurst FBurst;
  uint32_t FUndoGroupNow = 0, FUndoGroupSeq = 0;
  int32_t FUndoGroupDepth = 0;
  bool FReplaceUndoGroup = false, FUndoTypingBurst = false, FLogicalLineNumbers = false;
  bool FInlineComposition = false;
  // Gives the composition window the rest of the caret's row (after the
  // selection being reconverted) to draw after the composition.
  void ShowCompositionInline();
  int32_t FUndoBurstPause = 1000;
  // Applies the record after it too when it is the other half of the same
  // step (recorded at (x, y)); last := the last row it changed.
  bool UndoPasteSubJob(TUndoLog& list, int32_t x, int32_t y, bool fromUndo, int32_t& first, int32_t& last,
                       int32_t& limit);
  // Applies every record of a box record string back to front (inserting
  // its pieces, or deleting them with `remove`) and returns the string of
  // the records in the order applied; top := the smallest row touched.
  String ApplyBoxRecords(const String& records, bool remove, int32_t& top, int32_t& bottom);
  // Inserts `text` at row position (x, y) or deletes its extent from
  // there, the caret at the start or after the text; records nothing.
  TRowChange ApplyText(const String& text, int32_t x, int32_t y, bool remove, bool caretAfter);
  // Fires OnChangeModify when `value` differs from modified.
  void SetModifiedFlag(bool value);

  // ---- editing (edit_edit.cpp) ----
  // Caret, anchor, end and last painted end := (x, y).
  void CollapseTo(int32_t x, int32_t y);
  // A stream selection whose end came back to its anchor selects nothing
  // and is no selection (a press there places the caret, it drags nothing).
  bool EmptySelection() const;
  void DropEmptySelection();
  // A position pulled into the rows: an existing row, a column within
  // the row's text or behind its line break, never behind the EOF mark.
  void ClampPos(int32_t& x, int32_t& y);
  // TextWriteEndJob; `rewrap` false repaints without re-wrapping.
  void EndJob(int32_t column, int32_t first, int32_t last, int32_t limit, bool rewrap);
  // The box insertion of SetSelText2.
  TUndoAction InsertBox(String& text, int32_t& first, int32_t& last, int32_t& limit, int32_t& startX, int32_t& startY);

  // ---- commands (edit_commands.cpp) ----
  // With CaretScrollFix, brings the view back to the caret first.
  void ScrollBackToCaret();
  // Deletes the character at the caret (a surrogate pair whole, CR LF
  // joining the next row; nothing at a LF or the EOF mark), recorded as
  // `action`, and repaints.
  void DeleteAtCaret(TUndoAction action);
  // Deletes the stream from (x, y) to (ex, ey), the caret at (x, y), and
  // fires OnChange (when `notify`); nothing when the two are equal.
  void DeleteWordTo(int32_t x, int32_t y, int32_t ex, int32_t ey, bool notify = true);
  void DeleteInLine(bool toEnd);
  // A caret at the end of a continuation row goes to the start of the
  // next row (the same place in the line).
  void StepOverWrapEnd();
  // The caret pulled onto a row and to a column of 0 or more (within the
  // row's text outside free caret mode), for a position an application
  // placed; the text's length before the row's end code.
  int32_t ClampCaretForCommand();
  // OnCustomEdit (when CustomEditF) and OnChange after a key's edit.
  void FireEdited(bool deleted);
  // The shape of the range commands: rows index1 … index2 replaced by
  // `row` of each (end codes kept, the EOF mark staying).
  void RangeCommand(int32_t& index1, int32_t& index2, const std::function<String(const String&)>& row);

  // ---- wrap (edit_wrap.cpp) ----
  void SetWordWrap2(bool wrap, bool update);
  // How many characters of `s` fit in one row.
  int32_t GetDivColumn(const String& s);
  // Appends the wrapped rows of the whole (unwrapped) text to `list`.
  void WrapLine2(TStrings& list);
  // Re-wraps the logical lines of rows first … last after an edit.
  void WrapLine(int32_t xpix, int32_t first, int32_t last, TQWStrings& rows, bool fullRedraw, bool moveCaret);
  // s := rows index … the first row with an end code (or the last row);
  // last := that row.
  void connectline(int32_t index, int32_t& last, String& s);
  // As connectline, carrying the caret (row caretRow, column caretX) into
  // the joined line; index ends one past the last row joined. False (after
  // "CLineError") when the join failed part way.
  bool connectline2(int32_t caretRow, int32_t& index, String& s, int32_t& newY, int32_t& caretX);
  // The widest a row may be, in pixels: the wrap width, at least ten
  // average character widths; 0 while there are no font metrics.
  int32_t WrapWidth();
  // Row redraw after WrapLine: the changed rows only, unless the gutter moved.
  void RedrawWrapped(int32_t xpix, int32_t first, int32_t lastOld, bool rowsChanged, bool fullRedraw, int32_t last);
  // Logical line of each row, kept across changes of the rows
  // (edit_line_index.h); made on first use.
  LineFeedIndex& WrapLineIndex();
  std::shared_ptr<LineFeedIndex> FLineIndex;

  // ======== fields ========
  // Fields keep the names of the control's design; the topic file of a
  // group's banner changes it, the others read it.

  // rows
  std::unique_ptr<TQWStrings> FLines;
  // caret
  int32_t FCurposX = 0, FCurposY = 0;
  int32_t SFCurposX = 0;
  int32_t sfposx = 0, scurpixx = 0;
  // Where the last vertical move left the caret: its goal pixel x holds
  // only while the caret is still there.
  int32_t sfposCaretX = -1, sfposCaretY = -1;
  int32_t curpixx = 0, curpixy = 0;
  int32_t CLTopOfs = 0, CLLeftOfs = 0;
  // The last caret x measured (CaretTextWidth): valid while the text
  // before it, the canvas font and the tab count are as they were (past
  // the row's end the text counts as spaces either way); a nearby column
  // is measured from it.
  struct CaretWidthMemo {
    int32_t y = -1;
    size_t x = 0;
    int32_t width = 0;
    HFONT font = 0;
    uint8_t tabs = 0;
    String row;  // the text of row y before column x
  } FCaretWidthMemo;
  // selection
  int32_t FGCurposX = 0, FGCurposy = 0, FEcurposx = 0, FEcurposy = 0;
  int32_t OldFx = 0, Oldfy = 0, FEpixx = 0;
  bool Fselflug = false, AllFselflug = false, FBoxSelmode = false, FBoxColumFix = false;
  // caret as last notified
  int32_t Oldfx2 = 0, Oldfy2 = 0, oldcurpixx = 0;
  int32_t FOldCaretPosX = 0, FOldCaretPosY = 0;
  // font metrics and description
  int32_t FontSizeX = 0, FontSizeY = 0, AFontsizeY = 0, ChrWidth = 0;
  int32_t Dblspcw = 0, Sglspcw = 0, spcy = 0;
  uint8_t kaigyoHeight = 0, kaigyotop = 0;
  LOGFONTW LOGFONT;
  // text-area geometry and DPI scale
  int32_t FdwclientX = 0, FdwclientY = 0, FCLLineCount = 0, CLLineLen = 0;
  int32_t iCTopOfs = 0, iCLeftOfs = 0, icleftofs2 = 0, Sicleftofs = 0;
  int32_t lineNumWidth = 0, FLineNoColumnWidth = 0;
  TRect ScrRect, ScrRect2;
  double dpix = 1, dpiy = 1;
  int32_t xlimit = 0, Fmaxcurposx = 0;
  // scrolling
  int32_t SCYofs = 0, SCxofs = 0, FVertScrollLimit = 0;
  int32_t iVscrollMax = 0, iHscrollMax = 0, vscrollk = 1, hscrollk = 1;
  bool FHRangeStale = false;  // iHscrollMax predates the rows now in view
  // The reference behaviour, for comparing against: a caret move scrolls
  // sideways one SB_LINELEFT/SB_LINERIGHT message per scroll unit and
  // measures the caret row afresh each time (no CaretWidthMemo).
  bool FStepwiseHScroll = false;
  int32_t VscrollInc = 0, HscrollInc = 0, OVscrollinc = 0;
  bool Vscrollf = false;
  int32_t KeyRpc = 0;
  bool keydownf = false;
  int32_t VScrollbarSize = 0, HScrollbarSize = 0, SVScrollbarSize = 0, SHScrollbarSize = 0;
  // undo and redo; the logs own their records and count their sizes
  TUndoLog UndoList, RedoList;
  bool Undofail = false, FUndoSaveF = false;
  int32_t Fundobuf = 0;
  bool FCanRedo = false, Fmodified = false;
  // search
  TSearchParam FSearchParam;
  // Length of the last hit, where a backward step after a forward one cuts.
  int32_t FLastFindLen = 0;
  bool AskFind(int32_t& x, int32_t& len);
  bool BeginFindStep();
  void RemoveFindHitMark();
  void TakeFindHit(int32_t c, int32_t row, int32_t len);
  // Textstack := the search window of `row` without its first `skip`
  // units; SearchLineren := the row's own length.
  void FillSearchWindow(int32_t row, int32_t skip);
  std::u16string_view SearchRowText(int32_t row, String& scratch);
  // The rows read in place during one search step (nullptr: through Get).
  const TStringList* FSearchRows = nullptr;
  // auto-scroll timer, owned through the component tree
  TTimer* Timer1 = nullptr;
  // mouse
  bool FMouseDownF = false, dblclickF = false;
  int16_t mousex = 0, mousey = 0;
  int32_t Scrollf = 0;
  int32_t LastUlineIndex = 0;
  // drag and drop; the drop target lives while the window does
  TDropTarget* FDropTarget = nullptr;
  TQWDragMode Fdragmode = dmAutomatic;
  bool FTxtDragF = false;
  TCursor SFdragCursor = 0;
  bool SFCaretFixMode = false;
  bool FHoverCaretFixKept = false;
  bool FHoverCaretFix = false;
  int32_t Dcurposx = 0, Dcurposy = 0, DragStartCurPosX = 0, DragStartCurPosY = 0;
  // IME
  bool FIMEChangingF = false;
  TIMEReconvMode FIMEReconvMode = imrAuto;
  bool FIMEDocumentFeed = false;
  COMPOSITIONFORM cf;
  // touch
  TTouchMode FTouchMode = toNone;
  TColor FTouchMarkerColor = 0;
  int32_t FTouchPopUpMenuHeight = 0;
  TPoint OldGestureLocation;
  // drawing state
  int32_t FPaintPaused = 0;
  TLDDAParam DDAParam;
  HRGN GlobalRGN = 0;
  // registered message numbers
  uint32_t WM_QWEdit_GETCARETPOS = 0, WM_QWEdit_SETCARETPOS = 0;
  // eight spaces that tab expansion copies from
  const char16_t* spcpointer = nullptr;
  // modes
  bool FInsMode = true, FCustomEditF = false;
  bool FReadonly2 = false;

  // property storage
  TCharCode FDefCharCode = cdUTF_8_BOM;
  bool FFreeCaretMode = false, FCaretFixMode = false;
  uint8_t FSCrollStep = 0, FWHEELStep = 0;
  bool FCurSetMode = false;
  TColor FSelColor = 0, FCREOFcolor = 0;
  bool FshowRuler = false, FshowRulerCur = false;
  uint8_t FRulerCurwidth = 0, Ftabcount = 0;
  bool FShowEOF = false, FShowCR = false, FShowDblSpace = false, FShowSglSpace = false, FshowTab = false;
  int32_t FLineSpace = 0;
  TLineSizeUnit FLineSpaceUnit = uPercent;
  bool Fcuruline = false, FAutoindent = false;
  TBorderStyle FBorderStyle = bsNone;
  TColor FBGColor = 0;
  bool FHorzSCrollBar = false, FVertScrollBar = false;
  bool FWordWrap = false, FAutoWrap = false, FWantTabs = false;
  int32_t FColumn = 0;
  bool FKinsoku = false, FHangingPunctuation = true, FWordBreakLatin = false;
  String FKinsokuLineStart, FKinsokuLineEnd, FHangingChars;
  // the table the wrap engine reads them from (edit_linebreak.h)
  std::shared_ptr<LineBreakRules> FBreakRules;
  void BreakRulesChanged();
  String FQuotMarkstr;
  bool Fcolorprintf = false, FShowHTMLTagColor = false;
  TColor FURLColor = 0, FQuotMarkcolor = 0, FUlineColor = 0, FRulerColor = 0, FRulerCurColor = 0;
  uint8_t FRulerHeight = 0;
  String FversionStr;
  bool FShowlineNumber = false;
  uint8_t FlineNoColumn = 0;
  TCursor FDragCursor = 0;
  // stand-ins for republished platform properties
  int32_t FTabOrder = 0;
  bool FCtl3D = false, FParentCtl3D = false, FDoubleBuffered = false, FParentDoubleBuffered = false;
  bool FParentFont = false, FParentShowHint = false, FShowHint = false;
  // files
  TLoadTimes FLoadTimes;
  TLoadFailure FLoadFailure = lfNone;
  bool FKeepTextOnFailedLoad = false;
  int64_t FMaxLoadLine = kMaxLoadLine;
  bool FTextPartial = false;  // see axTextPartial
  String FLoadedFrom;         // the file the text was last loaded from
  // widths of characters in the canvas font, for wrapping (edit_measure.h)
  std::shared_ptr<WidthCache> FWidths;
  // measures of the long rows drawn, kept between paints (edit_long_rows.h),
  // for rows of FLongRowUnits units or more; shorter rows are measured
  // whole each time
  std::shared_ptr<LongRows> FLongRows;
  // the highlighter's state at the start of rows it has read, kept while
  // the rows above stay as they were (edit_highlight.cpp)
  std::shared_ptr<RowScanStates> FScanStates;
  bool FKeepScanStates = true;  // off: every colouring reads from the line's start
  size_t FLongRowUnits = 1024;
};

}  // namespace qw

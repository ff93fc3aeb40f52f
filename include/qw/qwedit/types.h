// SPDX-License-Identifier: MIT
// Small types of the editor: its enumerations, the records it keeps
// (undo, search, dotted lines), the event signatures and the IME records.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "qw/platform/canvas.h"
#include "qw/platform/imm.h"
#include "qw/platform/types.h"
#include "qw/platform/window.h"

namespace qw {

class TObject;
class TQWEdit;

// ---- enumerations of the control ----

// Who performs IME reconversion.
enum TIMEReconvMode : uint8_t { imrAuto = 0, imrManual = 1 };

enum TTouchMode : uint8_t { toNone = 0, toPoint = 1, toSelect = 2, toDragMove = 3, toSelectDragMove = 4 };

// What a press inside the selection starts.
enum TQWDragMode : uint8_t { dmManual = 0, dmAutomatic = 1, dmOLEAuto = 2 };

// Unit of LineSpace: percent of the font height, or pixels.
enum TLineSizeUnit : uint8_t { uPercent = 0, uPixel = 1 };

// Index into the screen's cursor table.
using TCursor = int32_t;

// How the view follows a caret placement: scroll as little as needed,
// centre the caret row, or put it near the top.
enum TMoveMode : uint8_t { crNormal = 0, crSetCenter = 1, crSetTop = 2 };

// Which rows ClearText2 redraws: all visible rows; from the row above the
// caret down; from the caret row down; from index1 down; the caret row;
// index1 to index2.
enum TClrType : uint8_t { Allclr = 0, Returnclr, CurposYtoDownclr, Index1toDownclr, Onelineclr, indexclr };

// Caret moves: by one character or one word, to the left or the right.
enum TCurMoveMode : uint8_t { singlestep = 0, wordstep = 1 };
enum TDirection : uint8_t { dleft = 0, dright = 1 };

// Alignment of MoveStr within a column width.
enum TMoveState : uint8_t { msLeft = 0, msCenter = 1, msRight = 2 };

// Character classes of the word moves; a word is a run of one class.
enum TStringType : uint8_t {
  stHalf = 0,
  stHalfNum = 1,
  stHalfAlpha = 2,
  stHalfSymbol = 3,
  stHalfKatakana = 4,
  stWideNum = 5,
  stWideAlpha = 6,
  stWideSymbol = 7,
  stWideKatakana = 8,
  stHiragana = 9,
  stKanji = 10,
  stControl = 11,
  stNull = 12
};

// ---- tabs ----

// Pairs (pixel x where a tab starts, pixel width of its spaces) for the
// first 100 tabs of a row, ended by -1.
using TTabPointBuff = std::array<int32_t, 201>;

// ---- undo ----

enum TUndoAction : uint8_t {
  uaInsert = 0,
  uaDelInsert = 1,
  uaDelete = 2,
  uadelkey = 3,
  uaoverwDel = 4,
  uaoverwIns = 5,
  uaBoxInsert = 6,
  uaBoxoverw = 7,
  uaBoxdelete = 8
};

// One recorded change; positions are logical when word wrap is on.
struct TUndoRecord {
  TUndoAction Action = uaInsert;
  int32_t Posx = 0;
  int32_t posy = 0;
  String Line;
};
using TRedoRecord = TUndoRecord;
using PUndoRecord = TUndoRecord*;
using PRedoRecord = TRedoRecord*;

// ---- search ----

struct TSearchParam {
  String findchr;
  int32_t StartPOSY = 0;
  int32_t Endposy = 0;
  int32_t SearchLineren = 0;
  int32_t Searchinex = 0;
  int32_t Endmargin = 0;
  String Textstack;
  bool DownFind = false;
  bool ChangeFindSt = false;
  String ChangeStr;
  bool nonSearchF = false;
  bool kakuninF = false;
  bool AbortF = false;
  int32_t csellength = 0;  // 0: no current hit
  int32_t cselposx = 0;
  int32_t cselposy = 0;
  int32_t hitC = 0;
};

// State of the dotted-line drawer.
struct TLDDAParam {
  TCanvas* Canvas = nullptr;
  int32_t DrawCount = 0;
  int32_t NoDrawCount = 0;
  int32_t Counter = 0;
  int32_t SX = 0, SY = 0;
  int32_t EX = 0, EY = 0;
};

// The OLE drop target object of the control.
class TDropTarget;

// ---- event signatures ----
using TChangeInsEvent = std::function<void(TObject* Sender, bool insmode)>;
using TChangeRedoEvent = std::function<void(TObject* Sender, bool RedoEnable)>;
using TChangeModifyEvent = std::function<void(TObject* Sender, bool modified)>;
using TCustomEditEvent = std::function<void(TObject* Sender, bool DeleteF)>;
using TFindEvent = std::function<void(TObject* Sender, const String& Str, const String& findchr, int32_t index,
                                      int32_t& x, int32_t& len)>;
using TFindHitEvent =
    std::function<void(TObject* Sender, const String& findchr, int32_t x, int32_t y, int32_t len, int32_t Count)>;
using TFindNoHitEvent = std::function<void(TObject* Sender, const String& findchr)>;
using TFindChangeEvent =
    std::function<void(TObject* Sender, const String& findchr, const String& Changechr, int32_t x, int32_t y,
                       int32_t len, int32_t Count, bool& ChangeF, bool& kakuninF, bool& AbortF)>;
using TFindChangeEndEvent =
    std::function<void(TObject* Sender, const String& findchr, const String& ChangeStr, int32_t Count)>;
using TUserCaretDrawEvent = std::function<void(TObject* Sender, bool Mode)>;
using TUserAroundDrawEvent = std::function<void(TObject* Sender, int32_t c1, int32_t c2, int32_t x1, int32_t x2)>;
using TUserClientDrawEvent = std::function<void(TObject* Sender, int32_t cx1, int32_t cy1, int32_t cx2, int32_t cy2)>;
using TUserClientTextDrawEvent =
    std::function<void(TObject* Sender, int32_t L1, int32_t L2, int32_t dx1, int32_t dy1, int32_t dx2, int32_t dy2)>;
using TOLEDropTextEvent = std::function<void(TObject* Sender)>;
using TOLEDropFilesEvent = std::function<void(TObject* Sender, const String& DropFiles)>;
using TManualStartDragEvent = std::function<void(TObject* Sender, const String& SelectStr, bool& CanDrag)>;
using TOnMouseXDownEvent = std::function<void(TObject* Sender, int32_t ButtonNo)>;
using TTouchMarkerDrawEvent = std::function<void(TObject* Sender, int32_t x, int32_t y, bool mode, bool& handled)>;

}  // namespace qw

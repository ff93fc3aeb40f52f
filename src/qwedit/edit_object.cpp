// SPDX-License-Identifier: MIT
// Construction, destruction, property defaults and the editing-state reset.
#include <memory>

#include "edit_cursors.h"
#include "edit_linebreak.h"
#include "qw/QWEdit.h"

namespace qw {
namespace {
// Tab expansion copies its spaces from here.
constexpr char16_t kEightSpaces[] = u"        ";
}  // namespace

TQWEdit::TQWEdit(TComponent* AOwner) : TCustomControl(AOwner) {
  RegisterMessageHandlers();
  // The scale is taken once and kept for the control's life.
  GetDPIScale(dpix, dpiy);
  DefSet();

  FLines = std::make_unique<TQWStrings>();
  FLines->Clear();
  FLines->Add(String(1, kEOFMark));

  Timer1 = new TTimer(this);  // freed by the component tree
  Timer1->SetEnabled(false);
  Timer1->SetInterval(40);
  Timer1->OnTimer = [this](TObject* Sender) { Timer1Timer(Sender); };

  init();

  // Every instance loads them again into the same two entries.
  Screen().Cursors[1] = MakeDragCursor1();
  Screen().Cursors[2] = MakeDragCursor2();

  spcpointer = kEightSpaces;

  WM_QWEdit_GETCARETPOS = RegisterWindowMessage(u"WM_QWEdit_GETCARETPOS");
  WM_QWEdit_SETCARETPOS = RegisterWindowMessage(u"WM_QWEdit_SETCARETPOS");
}

TQWEdit::~TQWEdit() {
  // WM_DESTROY while the control is whole (the base would free quietly).
  DestroyHandle();
  FLines.reset();
  // The component destructor frees Timer1.
}

void TQWEdit::DefSet() {
  // Republished platform properties.
  SetTabStop(true);
  SetWidth(185);
  SetHeight(89);
  SetCursor(crIBeam);
  FTabOrder = -1;  // no parent yet
  FCtl3D = true;
  FParentCtl3D = true;
  FDoubleBuffered = false;
  FParentDoubleBuffered = true;
  FParentFont = false;
  FParentShowHint = false;
  FShowHint = false;

  // Published properties.
  FDefCharCode = cdUTF_8_BOM;
  FIMEReconvMode = imrAuto;
  FUndoSaveF = true;
  FFreeCaretMode = false;
  FCaretFixMode = false;
  FSCrollStep = 2;
  FWHEELStep = 2;
  FCurSetMode = true;
  FSelColor = clBlack;
  FCREOFcolor = clTeal;
  FshowRuler = false;
  FshowRulerCur = false;
  FRulerCurwidth = 5;
  Ftabcount = 6;
  FShowEOF = true;
  FShowCR = true;
  FShowDblSpace = true;
  FShowSglSpace = false;
  FshowTab = false;
  Fundobuf = 0xF8000;
  FLineSpace = 10;
  FLineSpaceUnit = uPercent;
  Fcuruline = false;
  FAutoindent = false;
  FBorderStyle = bsNone;
  FBGColor = clWhite;
  // The text font: "ＭＳ ゴシック", 12 points, black, Shift_JIS character set.
  Font().SetName(u"ＭＳ ゴシック");
  Font().SetSize(12);
  Font().SetColor(clBlack);
  Font().SetCharset(128);
  FReadonly2 = false;
  FHorzSCrollBar = false;
  FVertScrollBar = true;
  FWordWrap = true;
  FAutoWrap = false;
  FWantTabs = true;
  FColumn = 72;
  FKinsoku = false;
  FHangingPunctuation = true;
  FWordBreakLatin = false;
  FKinsokuLineStart = kDefaultLineStartSet;
  FKinsokuLineEnd = kDefaultLineEndSet;
  FHangingChars = kDefaultHangingSet;
  FQuotMarkstr = u">";
  Fcolorprintf = true;
  FShowHTMLTagColor = false;
  FURLColor = clBlue;
  FQuotMarkcolor = clGray;
  FUlineColor = clBlack;
  FRulerColor = clBlack;
  FRulerCurColor = clBlack;
  FRulerHeight = 12;
  FversionStr = u"QWEdit Ver3.05b1";
  FShowlineNumber = false;
  Fdragmode = dmAutomatic;
  FDragCursor = 1;  // "DragCur1"
  FTouchMarkerColor = 0x444444;
  // Touch: one-finger pans either way with inertia (taps and holds come as
  // marked clicks), press-and-hold and pen-tap feedback.
  Touch().SetInteractiveGestures({igPan});
  Touch().SetInteractiveGestureOptions({igoPanSingleFingerHorizontal, igoPanSingleFingerVertical, igoPanInertia});
  Touch().SetTabletOptions({toPressAndHold, toPenTapFeedback});

  // Internal starting values. No font metrics until the window exists; the
  // margins set here are not DPI-scaled.
  FontSizeX = 0;
  FontSizeY = 0;
  FVertScrollLimit = 20;
  iCTopOfs = 4;
  iCLeftOfs = 10;
  icleftofs2 = 10;
  FlineNoColumn = 5;
  FBoxSelmode = false;
  FBoxColumFix = false;
  FCustomEditF = false;
}

void TQWEdit::init() {
  GlobalRGN = 0;
  FTouchPopUpMenuHeight = 72;
  FTouchMode = toNone;
  FIMEChangingF = false;
  dblclickF = false;
  FInsMode = true;
  FTxtDragF = false;

  FCurposX = FCurposY = 0;
  FGCurposX = FGCurposy = 0;
  FEcurposx = FEcurposy = 0;
  OldFx = Oldfy = 0;
  Oldfx2 = Oldfy2 = oldcurpixx = 0;
  FOldCaretPosX = FOldCaretPosY = 0;
  ChrWidth = 0;
  curpixx = 0;
  CLTopOfs = CLLeftOfs = 0;
  KeyRpc = 0;
  scurpixx = sfposx = 0;

  Fselflug = AllFselflug = false;
  FMouseDownF = false;

  KillUndoRecord();
  KillRedoRecord();
  Undofail = false;
  FSearchParam.csellength = 0;

  // Events are raised only when assigned.
  Fmodified = false;
  if (OnChangeModify) OnChangeModify(this, false);
  FCanRedo = false;
  if (OnChangeRedoMode) OnChangeRedoMode(this, false);
}

}  // namespace qw

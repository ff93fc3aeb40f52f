// SPDX-License-Identifier: MIT
// The property table: one row per property, built from small typed
// helpers so that each row names only the getter and the setter.
#include "properties.h"

#include <charconv>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

#include "qw/qwstrings/codenames.h"
#include "textio.h"

namespace qwnote {
namespace {

using qw::TQWEdit;
using Getter = std::function<std::string(TQWEdit&)>;
using Setter = std::function<bool(TQWEdit&, const std::string&)>;

// Each spelling is compared with SameName, and `return v = true, true` sets v and then returns the
// second value, meaning success. Text that is in neither list leaves v untouched and gives false,
// so a caller may use v only after true.
bool ParseBool(const std::string& s, bool& v) {
  for (const char* t : {"true", "1", "yes", "on"})
    if (SameName(s, t)) return v = true, true;
  for (const char* f : {"false", "0", "no", "off"})
    if (SameName(s, f)) return v = false, true;
  return false;
}

// Decimal, or hexadecimal after 0x or $ (colours read well that way).
bool ParseInt(const std::string& s, int64_t& v) {
  // The sign is cut off first, as it stands before the prefix: -$10 loses '-', then '$', reads 10
  // in base 16 and gives -16. A '+' or a blank is refused.
  std::string_view t(s);
  bool neg = !t.empty() && t[0] == '-';
  if (neg) t.remove_prefix(1);
  int base = 10;
  // Needs something after the prefix: a bare 0x stays decimal, stops at the x and fails the end
  // test below.
  if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    t.remove_prefix(2);
    base = 16;
  } else if (t.size() > 1 && t[0] == '$') {
    t.remove_prefix(1);
    base = 16;
  }
  // An empty value or a lone '-' ends here.
  if (t.empty()) return false;
  uint64_t u = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), u, base);
  // `end` must reach the last character, so 12px is refused although 12 was read. Keeping u at or
  // below the int64_t maximum means the negation below cannot overflow.
  if (ec != std::errc() || end != t.data() + t.size() || u > uint64_t(std::numeric_limits<int64_t>::max()))
    return false;
  v = neg ? -int64_t(u) : int64_t(u);
  return true;
}

template <class Get>
Getter BoolGet(Get get) {
  // `get` is captured by copy, here and in the helpers below, because the helper's parameter is
  // gone by the time the std::function runs.
  return [get](TQWEdit& e) { return std::string(get(e) ? "true" : "false"); };
}
template <class Set>
Setter BoolSet(Set set) {
  return [set](TQWEdit& e, const std::string& s) {
    // v has no value until ParseBool succeeds, so the early return must stay ahead of the set
    // call.
    bool v;
    if (!ParseBool(s, v)) return false;
    set(e, v);
    return true;
  };
}

template <class Get>
Getter IntGet(Get get) {
  // Widened to int64_t so that uint8_t, int32_t and colour values all print as plain decimal
  // numbers, which ParseInt reads back.
  return [get](TQWEdit& e) { return std::to_string(int64_t(get(e))); };
}
// Values outside the type's range are refused, not wrapped.
template <class T, class Set>
Setter IntSet(Set set) {
  return [set](TQWEdit& e, const std::string& s) {
    int64_t v;
    // Both limits are compared in int64_t, before the narrowing in T(v): for uint8_t, $FF gives
    // 255 and is set, while 256 and -1 are refused.
    if (!ParseInt(s, v) || v < int64_t(std::numeric_limits<T>::min()) || v > int64_t(std::numeric_limits<T>::max()))
      return false;
    set(e, T(v));
    return true;
  };
}

template <class Get>
Getter StrGet(Get get) {
  // Mirrors StrSet, which unescapes first and then converts from UTF-8.
  return [get](TQWEdit& e) { return Escape(ToUtf8(get(e))); };
}
template <class Set>
Setter StrSet(Set set) {
  return [set](TQWEdit& e, const std::string& s) {
    set(e, FromUtf8(Unescape(s)));
    // Any text is a value for a string property, so this setter reports no failure.
    return true;
  };
}

// Enumerations by the names of their values.
template <class E>
using Names = std::vector<std::pair<const char*, E>>;

template <class E, class Get>
Getter EnumGet(Names<E> names, Get get) {
  return [names, get](TQWEdit& e) {
    E v = get(e);
    for (auto& [n, x] : names)
      if (x == v) return std::string(n);
    // A value missing from the list prints as its number. EnumSet matches names only, so it does
    // not take that number back.
    return std::to_string(int(v));
  };
}
template <class E, class Set>
Setter EnumSet(Names<E> names, Set set) {
  return [names, set](TQWEdit& e, const std::string& s) {
    for (auto& [n, x] : names)
      if (SameName(s, n)) return set(e, x), true;
    return false;
  };
}

template <class Get>
Getter CodeGet(Get get) {
  return [get](TQWEdit& e) { return std::string(qw::CharCodeToken(get(e))); };
}
template <class Set>
Setter CodeSet(Set set) {
  return [set](TQWEdit& e, const std::string& s) {
    qw::TCharCode c;
    // The parser fills c, so set is called only after it succeeds; an unknown token leaves the
    // control as it was.
    if (!qw::ParseCharCodeToken(s, c)) return false;
    set(e, c);
    return true;
  };
}

// These lists hold the only spellings `set` accepts for an enumeration. Table() copies them into
// its rows on its first call, which must therefore come after this file's constants are
// constructed, not from another file's static initializer.
const Names<qw::TIMEReconvMode> kReconv = {{"imrAuto", qw::imrAuto}, {"imrManual", qw::imrManual}};
const Names<qw::TLineSizeUnit> kUnits = {{"uPercent", qw::uPercent}, {"uPixel", qw::uPixel}};
const Names<qw::TBorderStyle> kBorders = {{"bsNone", qw::bsNone}, {"bsSingle", qw::bsSingle}};
const Names<qw::TQWDragMode> kDrag = {
    {"dmManual", qw::dmManual}, {"dmAutomatic", qw::dmAutomatic}, {"dmOLEAuto", qw::dmOLEAuto}};
const Names<qw::TTouchMode> kTouch = {{"toNone", qw::toNone},
                                      {"toPoint", qw::toPoint},
                                      {"toSelect", qw::toSelect},
                                      {"toDragMove", qw::toDragMove},
                                      {"toSelectDragMove", qw::toSelectDragMove}};
const Names<qw::TEOLCode> kEOL = {{"CRLF", qw::nlCRLF}, {"CR", qw::nlCR}, {"LF", qw::nlLF}};

// Rows: read-write (getter `Name`, setter `Setter`) and read-only.
#define QW_GET(Name) [](TQWEdit& e) { return e.Name(); }
// `auto v` takes the type that the helper passes: bool from BoolSet, T from IntSet, the enumerator
// from EnumSet.
#define QW_SET(Setter) [](TQWEdit& e, auto v) { e.Setter(v); }
// #Name makes the script's name from the getter's own, so the two cannot drift apart; renaming a
// getter renames the property for scripts.
#define BOOL_RW(Name, Setter) \
  { #Name, BoolGet(QW_GET(Name)), BoolSet(QW_SET(Setter)) }
// nullptr makes `set` an empty std::function, which tests as false. Callers must check it first,
// since calling an empty one throws std::bad_function_call.
#define BOOL_RO(Name) \
  { #Name, BoolGet(QW_GET(Name)), nullptr }
// T gives the range that IntSet accepts, so it has to fit the type of the setter's parameter; with
// a wider T the value could be narrowed silently in the setter's call.
#define INT_RW(Name, T, Setter) \
  { #Name, IntGet(QW_GET(Name)), IntSet < T>(QW_SET(Setter)) }
#define INT_RO(Name) \
  { #Name, IntGet(QW_GET(Name)), nullptr }
#define STR_RW(Name, Setter) \
  { #Name, StrGet(QW_GET(Name)), StrSet(QW_SET(Setter)) }
// `names` has to be a named list: the commas of a braced one would split it into several macro
// arguments.
#define ENUM_RW(Name, names, Setter) \
  { #Name, EnumGet(names, QW_GET(Name)), EnumSet(names, QW_SET(Setter)) }
#define ENUM_RO(Name, names) \
  { #Name, EnumGet(names, QW_GET(Name)), nullptr }

const std::vector<Property>& Table() {
  // Built once, on the first call, and not changed afterwards, so pointers to its rows stay valid
  // until the program ends.
  static const std::vector<Property> table = {
      // published
      {"DefCharCode", CodeGet(QW_GET(DefCharCode)), CodeSet(QW_SET(SetDefCharCode))},
      ENUM_RW(IMEReconvMode, kReconv, SetIMEReconvMode),
      BOOL_RW(UndoRec, SetUndoRec),
      BOOL_RW(FreeCaretMode, SetFreeCaretMode),
      BOOL_RW(CaretScrollFix, SetCaretScrollFix),
      INT_RW(TopMargin, int32_t, SetTopMargin),
      INT_RW(LeftMargin, int32_t, SetLeftMargin),
      INT_RW(ScrollStep, uint8_t, SetScrollStep),
      INT_RW(WheelStep, uint8_t, SetWheelStep),
      BOOL_RW(CurSetMode, SetCurSetMode),
      INT_RW(SelColor, qw::TColor, SetSelColor),
      INT_RW(CREOFcolor, qw::TColor, SetCREOFcolor),
      BOOL_RW(ShowRuler, SetShowRuler),
      BOOL_RW(ShowRulerCur, SetShowRulerCur),
      INT_RW(RulerCurWidth, uint8_t, SetRulerCurWidth),
      INT_RW(TabCount, uint8_t, SetTabCount),
      BOOL_RW(ShowEOF, SetShowEOF),
      BOOL_RW(ShowCR, SetShowCR),
      BOOL_RW(ShowDblSpace, SetShowDblSpace),
      BOOL_RW(ShowSglSpace, SetShowSglSpace),
      BOOL_RW(ShowTAB, SetShowTAB),
      INT_RW(UndoBuf, int32_t, SetUndoBuf),
      INT_RW(LineSpace, int32_t, SetLineSpace),
      ENUM_RW(LineSpaceUnit, kUnits, SetLineSpaceUnit),
      BOOL_RW(ShowUnderLine, SetShowUnderLine),
      BOOL_RW(AutoIndent, SetAutoIndent),
      ENUM_RW(BorderStyle, kBorders, SetBorderStyle),
      INT_RW(Color, qw::TColor, SetColor),
      BOOL_RW(ReadOnly, SetReadOnly),
      BOOL_RW(HorzScrollBar, SetHorzScrollBar),
      BOOL_RW(VertScrollBar, SetVertScrollBar),
      INT_RW(VertScrollLimit, int32_t, SetVertScrollLimit),
      BOOL_RW(WordWrap, SetWordWrap),
      BOOL_RW(AutoWrap, SetAutoWrap),
      BOOL_RW(WantTabs, SetWantTabs),
      INT_RW(Column, int32_t, SetColumn),
      BOOL_RW(Kinsoku, SetKinsoku),
      BOOL_RW(HangingPunctuation, SetHangingPunctuation),
      BOOL_RW(WordBreakLatin, SetWordBreakLatin),
      STR_RW(KinsokuLineStart, SetKinsokuLineStart),
      STR_RW(KinsokuLineEnd, SetKinsokuLineEnd),
      STR_RW(HangingChars, SetHangingChars),
      STR_RW(QuotMarkStr, SetQuotMarkStr),
      BOOL_RW(ColorPrintF, SetColorPrintF),
      BOOL_RW(ShowHTMLTagColor, SetShowHTMLTagColor),
      INT_RW(URLColor, qw::TColor, SetURLColor),
      INT_RW(QuotMarkColor, qw::TColor, SetQuotMarkColor),
      INT_RW(UlineColor, qw::TColor, SetUlineColor),
      INT_RW(RulerColor, qw::TColor, SetRulerColor),
      INT_RW(RulerCurColor, qw::TColor, SetRulerCurColor),
      INT_RW(RulerHeight, uint8_t, SetRulerHeight),
      STR_RW(Version, SetVersion),
      BOOL_RW(ShowLineNumber, SetShowLineNumber),
      INT_RW(LineNoColumn, uint8_t, SetLineNoColumn),
      ENUM_RW(DragMode, kDrag, SetDragMode),
      INT_RW(DragCursor, qw::TCursor, SetDragCursor),
      BOOL_RW(BoxSelMode, SetBoxSelMode),
      BOOL_RW(BoxColumFix, SetBoxColumFix),
      INT_RW(TouchMarkerColor, qw::TColor, SetTouchMarkerColor),
      INT_RW(TabOrder, int32_t, SetTabOrder),
      BOOL_RW(Ctl3D, SetCtl3D),
      BOOL_RW(ParentCtl3D, SetParentCtl3D),
      BOOL_RW(DoubleBuffered, SetDoubleBuffered),
      BOOL_RW(ParentDoubleBuffered, SetParentDoubleBuffered),
      BOOL_RW(ParentFont, SetParentFont),
      BOOL_RW(ParentShowHint, SetParentShowHint),
      BOOL_RW(ShowHint, SetShowHint),
      BOOL_RW(TabStop, SetTabStop),
      INT_RW(Cursor, int32_t, SetCursor),
      BOOL_RW(Enabled, SetEnabled),
      BOOL_RW(Visible, SetVisible),
      INT_RO(Width),
      INT_RO(Height),
      // The font takes effect with the next re-measure.
      {"Font.Name", [](TQWEdit& e) { return ToUtf8(e.Font().Name()); },
       [](TQWEdit& e, const std::string& s) {
         // This changes the Font object through no setter of the control, hence the ReDesign call.
         // It has to come second, so that the control measures with the new font.
         e.Font().SetName(FromUtf8(Unescape(s)));
         e.ReDesign();
         return true;
       }},
      {"Font.Size", IntGet([](TQWEdit& e) { return e.Font().Size(); }), IntSet<int32_t>([](TQWEdit& e, int32_t v) {
         e.Font().SetSize(v);
         e.ReDesign();
       })},
      // public
      INT_RW(axFontColor, qw::TColor, SetaxFontColor),
      INT_RO(CurposX),
      INT_RO(CurposY),
      INT_RO(GCurposX),
      INT_RO(GCurposY),
      INT_RO(ECurposX),
      INT_RO(ECurposY),
      INT_RO(MaxCurposX),
      INT_RO(DispCurposX2),
      INT_RO(CaretX),
      INT_RO(CaretY),
      INT_RO(OldCaretX),
      INT_RO(OldCaretY),
      INT_RO(ClOffsetX),
      INT_RO(ClOffsetY),
      INT_RO(ClLineCount),
      INT_RO(DwclientX),
      INT_RO(DwclientY),
      INT_RO(LineHeight),
      INT_RO(FontWidth),
      INT_RO(FontHeight),
      INT_RO(LineNoWidth),
      INT_RO(axLinesCount),
      {"axCharCode", CodeGet(QW_GET(axCharCode)), CodeSet(QW_SET(SetaxCharCode))},
      ENUM_RW(axEOLCode, kEOL, SetaxEOLCode),
      BOOL_RW(insmode, Setinsmode),
      BOOL_RW(modified, Setmodified),
      BOOL_RO(CanRedo),
      BOOL_RW(CustomEditF, SetCustomEditF),
      BOOL_RO(MouseDownF),
      BOOL_RO(IMEChangingF),
      ENUM_RO(TouchMode, kTouch),
      INT_RW(TouchPopUpMenuHeight, int32_t, SetTouchPopUpMenuHeight),
  };
  return table;
}

#undef QW_GET
#undef QW_SET
#undef BOOL_RW
#undef BOOL_RO
#undef INT_RW
#undef INT_RO
#undef STR_RW
#undef ENUM_RW
#undef ENUM_RO

}  // namespace

const Property* FindProperty(std::string_view name) {
  // Scans the rows in order and returns the first match, a pointer into the static table that the
  // caller must not free.
  for (const Property& p : Table())
    if (SameName(p.name, name)) return &p;
  return nullptr;
}

}  // namespace qwnote

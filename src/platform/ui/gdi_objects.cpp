// SPDX-License-Identifier: MIT
// Font and region objects behind GDI-style handles, and the font and
// brush properties that make them.
#include <algorithm>
#include <cmath>
#include <map>
#include <variant>

#include "qw/platform/canvas.h"
#include "qw/platform/ui.h"

namespace qw {

namespace {

// Keeps fonts and regions in one process-wide table under numeric handles and gives the font and
// brush properties built on them. The free functions look a handle up through Find, which checks
// both that it exists and that it is of the wanted kind. TFont holds plain properties and makes
// its handle only when Handle() is called; a setter that alters the font's shape drops the handle
// through changed(), so the next call makes a new one. A font face is likewise resolved on first
// use and kept with its object.
struct FontObject {
  LOGFONTW lf;
  std::shared_ptr<IFontFace> face;  // resolved on first use
};
using GdiObject = std::variant<FontObject, TRegion>;

struct GdiTable {
  std::map<HGDIOBJ, GdiObject> objects;
  // Starts above zero, so 0 can stand for "no handle", as TFont relies on.
  HGDIOBJ next = 0x1000;
};
// Never destroyed: controls held in statics free their fonts at exit.
GdiTable& Gdi() {
  static GdiTable* t = new GdiTable;
  return *t;
}

// Gives nullptr for an unknown handle and for one of another kind, so a region handle passed as a
// font fails cleanly. The pointer holds until that object is deleted; adding others does not move
// it, since map nodes stay put.
template <class T>
T* Find(HGDIOBJ h) {
  auto& t = Gdi();
  auto it = t.objects.find(h);
  return it == t.objects.end() ? nullptr : std::get_if<T>(&it->second);
}

HGDIOBJ Add(GdiObject obj) {
  auto& t = Gdi();
  HGDIOBJ h = t.next++;  // never reused, so a stale handle stays invalid
  t.objects.emplace(h, std::move(obj));
  return h;
}

int32_t KindOf(const TRegion& r) {
  if (r.Empty()) return NULLREGION;
  return r.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// MulDiv of the Windows documentation: rounded, halves away from zero.
int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  // The product is taken in 64 bits so that it cannot overflow before the division. 12 points at
  // 96 pixels per inch: 12 * 96 / 72 = 16.
  return int32_t(std::llround(double(int64_t(a) * b) / double(c)));
}

}  // namespace

// Cuts a long name to leave room for the terminator, and zeroes the whole rest of the array, so
// equal names also compare equal byte by byte.
void SetFaceName(LOGFONTW& lf, const String& name) {
  size_t n = std::min<size_t>(name.size(), LF_FACESIZE - 1);
  std::copy_n(name.data(), n, lf.lfFaceName);
  std::fill(lf.lfFaceName + n, lf.lfFaceName + LF_FACESIZE, u'\0');
}

String FaceName(const LOGFONTW& lf) {
  // Bounded by the array size as well, for a name that fills it without a terminator.
  size_t n = 0;
  while (n < size_t(LF_FACESIZE) && lf.lfFaceName[n]) ++n;
  return String(lf.lfFaceName, n);
}

HFONT CreateFontIndirectW(const LOGFONTW& lf) { return Add(FontObject{lf, nullptr}); }

bool GetFontLogFont(HFONT font, LOGFONTW& lf) {
  auto* f = Find<FontObject>(font);
  if (!f) return false;
  lf = f->lf;
  return true;
}

std::shared_ptr<IFontFace> FontFaceOf(HFONT font) {
  auto* f = Find<FontObject>(font);
  if (!f) return nullptr;
  if (!f->face) {
    FontRequest req;
    req.face = FaceName(f->lf);
    req.height = f->lf.lfHeight;
    // A weight of 0 means "don't care" in a LOGFONTW; the resolver is asked for the normal weight.
    req.weight = f->lf.lfWeight == 0 ? FW_NORMAL : f->lf.lfWeight;
    req.italic = f->lf.lfItalic != 0;
    req.charset = f->lf.lfCharSet;
    req.pitch_and_family = f->lf.lfPitchAndFamily;
    f->face = CurrentBackend().Fonts().Resolve(req);
  }
  return f->face;
}

bool DeleteObject(HGDIOBJ obj) { return Gdi().objects.erase(obj) > 0; }

HRGN CreateRectRgn(int32_t l, int32_t t, int32_t r, int32_t b) {
  // Corners may come in any order, as with the Windows call.
  return Add(TRegion(TRect{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)}));
}

// The three handles may name the same region: the result is built in a copy and stored last. An
// unknown handle or mode leaves dst as it was.
int32_t CombineRgn(HRGN dst, HRGN a, HRGN b, int32_t mode) {
  TRegion* d = Find<TRegion>(dst);
  const TRegion* ra = Find<TRegion>(a);
  // A copy has no second operand, so `b` is not looked up and may be any value.
  const TRegion* rb = mode == RGN_COPY ? ra : Find<TRegion>(b);
  if (!d || !ra || !rb) return RGN_ERROR;
  TRegion out = *ra;
  switch (mode) {
    case RGN_AND: out.Intersect(*rb); break;
    case RGN_OR: out.Unite(*rb); break;
    case RGN_XOR: out.Xor(*rb); break;
    case RGN_DIFF: out.Subtract(*rb); break;
    case RGN_COPY: break;
    default: return RGN_ERROR;
  }
  *d = std::move(out);
  return KindOf(*d);
}

int32_t GetRgnBox(HRGN rgn, TRect& box) {
  const TRegion* r = Find<TRegion>(rgn);
  if (!r) return RGN_ERROR;
  box = r->Bounds();
  return KindOf(*r);
}

bool PtInRegion(HRGN rgn, int32_t x, int32_t y) {
  const TRegion* r = Find<TRegion>(rgn);
  return r && r->Contains({x, y});
}

const TRegion* RegionOf(HRGN rgn) { return Find<TRegion>(rgn); }

// ---- TFont ----

TFont::TFont() : name_(u"ＭＳ ゴシック"), ppi_(Screen().PixelsPerInch()) { height_ = -MulDiv(12, ppi_, 72); }

TFont::~TFont() {
  if (handle_) DeleteObject(handle_);
}

// Copies the properties but neither the handle nor OnChange: two fonts sharing one handle would
// both delete it.
void TFont::Assign(const TFont& o) {
  name_ = o.name_;
  height_ = o.height_;
  ppi_ = o.ppi_;
  color_ = o.color_;
  charset_ = o.charset_;
  style_ = o.style_;
  pitch_ = o.pitch_;
  changed();
}

// A handle taken from Handle() earlier is dead after this. The handle is cleared before the event,
// so a handler that asks for it gets a font with the new properties.
void TFont::changed() {
  if (handle_) DeleteObject(handle_);
  handle_ = 0;
  if (OnChange) OnChange(this);
}

void TFont::SetName(const String& n) {
  if (n.empty() || n == name_) return;
  name_ = n;
  changed();
}

// Heights are stored negative for a point size, hence the sign: -16 at 96 pixels per inch reads as
// 12.
int32_t TFont::Size() const { return -MulDiv(height_, 72, ppi_); }
void TFont::SetSize(int32_t points) {
  // Clamped before the conversion, and SetHeight clamps the pixel result again.
  points = std::clamp(points, -kMaxFontPoints, kMaxFontPoints);
  SetHeight(-MulDiv(points, ppi_, 72));
}

void TFont::SetHeight(int32_t h) {
  h = std::clamp(h, -kMaxFontHeight, kMaxFontHeight);
  if (h == height_) return;
  height_ = h;
  changed();
}

void TFont::SetColor(TColor c) {
  if (c == color_) return;
  color_ = c;
  // The colour is not part of the font object: keep the handle.
  if (OnChange) OnChange(this);
}

void TFont::SetCharset(TFontCharset c) {
  if (c == charset_) return;
  charset_ = c;
  changed();
}

void TFont::SetStyle(TFontStyles s) {
  if (s == style_) return;
  style_ = s;
  changed();
}

void TFont::SetPitch(TFontPitch p) {
  if (p == pitch_) return;
  pitch_ = p;
  changed();
}

void TFont::SetPixelsPerInch(int32_t ppi) {
  if (ppi <= 0) return;
  ppi_ = ppi;  // the pixel height stays; Size now reads differently
}

HFONT TFont::Handle() {
  if (!handle_) {
    LOGFONTW lf;
    lf.lfHeight = height_;
    lf.lfWeight = (style_ & (1 << fsBold)) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (style_ & (1 << fsItalic)) ? 1 : 0;
    lf.lfUnderline = (style_ & (1 << fsUnderline)) ? 1 : 0;
    lf.lfStrikeOut = (style_ & (1 << fsStrikeOut)) ? 1 : 0;
    lf.lfCharSet = charset_;
    lf.lfPitchAndFamily = pitch_ == fpFixed ? FIXED_PITCH : pitch_ == fpVariable ? VARIABLE_PITCH : DEFAULT_PITCH;
    SetFaceName(lf, name_);
    handle_ = CreateFontIndirectW(lf);
  }
  return handle_;
}

// Takes ownership of h, which is deleted on the next change or in the destructor. A handle that is
// not a live font is ignored. The properties are read back from it; colour and pixels per inch are
// not in a LOGFONTW and stay.
void TFont::SetHandle(HFONT h) {
  if (h == handle_) return;
  LOGFONTW lf;
  if (!GetFontLogFont(h, lf)) return;
  if (handle_) DeleteObject(handle_);
  handle_ = h;
  name_ = FaceName(lf);
  height_ = std::clamp(lf.lfHeight, -kMaxFontHeight, kMaxFontHeight);
  charset_ = lf.lfCharSet;
  // Any weight from FW_BOLD up counts as bold; lighter ones, even semibold, read as not bold.
  style_ = TFontStyles((lf.lfWeight >= FW_BOLD ? 1 << fsBold : 0) | (lf.lfItalic ? 1 << fsItalic : 0) |
                       (lf.lfUnderline ? 1 << fsUnderline : 0) | (lf.lfStrikeOut ? 1 << fsStrikeOut : 0));
  // The low two bits hold the pitch, the rest the family.
  uint8_t pitch = lf.lfPitchAndFamily & 3;
  pitch_ = pitch == FIXED_PITCH ? fpFixed : pitch == VARIABLE_PITCH ? fpVariable : fpDefault;
  if (OnChange) OnChange(this);
}

// ---- TBrush, pen modes ----

void TBrush::SetColor(TColor c) {
  color_ = c;
  // Giving a clear brush a colour makes it paint again; to keep it clear, set the style after the
  // colour.
  if (style_ == bsClear) style_ = bsSolid;
  if (OnChange) OnChange(this);
}

void TBrush::SetStyle(TBrushStyle s) {
  style_ = s;
  if (OnChange) OnChange(this);
}

int32_t Rop2OfPenMode(TPenMode m) {
  static const int32_t table[] = {R2_BLACK,       R2_WHITE,      R2_NOP,         R2_NOT,
                                  R2_COPYPEN,     R2_NOTCOPYPEN, R2_MERGEPENNOT, R2_MASKPENNOT,
                                  R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN,    R2_NOTMERGEPEN,
                                  R2_MASKPEN,     R2_NOTMASKPEN, R2_XORPEN,      R2_NOTXORPEN};
  // Indexed by the mode's value, so the table must keep the order of TPenMode. A value past the
  // last mode falls back to copy.
  return table[m <= pmNotXor ? m : pmCopy];
}

}  // namespace qw

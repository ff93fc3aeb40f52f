// SPDX-License-Identifier: MIT
// The OLE drag-and-drop objects: formats, their enumerator, the text data
// object, the drop source and the drop targets.
#include "qw/OLE_DDctrls.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace qw {

// Implements both ends of an OLE drag: data objects that offer formats, a drop source that decides
// when the drag ends, and drop targets that receive it. Data objects, enumerators and drop targets
// each keep their formats in an FList. TDataObject checks a request against its list before
// GetMedium produces the data. TDropTarget checks incoming data against its own list in DragEnter
// and holds an accepted object in FDataObject until DragLeave or Drop, so the calls in between
// depend on that first one. A static object starts OLE at load and ends it at unload.
const FORMATETC FilesFormatEtc{CLIPFORMAT(CF_HDROP), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
const FORMATETC TextFormatEtc{CLIPFORMAT(CF_UNICODETEXT), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
const FORMATETC UnicodeTextFormatEtc{CLIPFORMAT(CF_TEXT), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};

// ---- TFormatEtcList ----

int32_t TFormatEtcList::Add(const FORMATETC& f) {
  items_.push_back(f);
  return Count() - 1;
}

FORMATETC TFormatEtcList::GetFormat(int32_t Index) const {
  if (Index < 0 || Index >= Count()) ListIndexError(Index);
  return items_[size_t(Index)];
}

void TFormatEtcList::SetFormat(int32_t Index, const FORMATETC& Value) {
  if (Index < 0 || Index >= Count()) ListIndexError(Index);
  items_[size_t(Index)] = Value;
}

void TFormatEtcList::Assign(const TFormatEtcList* Source) {
  // Assigning a list to itself must stop before Clear, which would empty the source too. A null
  // Source just leaves this list empty.
  if (Source == this) return;
  Clear();
  if (!Source) return;
  for (const FORMATETC& f : Source->items_) Add(f);
}

// ---- TEnumFormatEtc ----

void* TEnumFormatEtc::Interface(const IID& iid) {
  // The cast selects the IEnumFORMATETC base before the address becomes void*; the plain object
  // address may belong to another base.
  if (iid == IID_IEnumFORMATETC) return static_cast<IEnumFORMATETC*>(this);
  return TFormatEtcListObject::Interface(iid);
}

// Copies up to `celt` formats and moves FIndex past them. With three formats and FIndex 2, asking
// for two copies one, reports 1 and returns S_FALSE. A null `elt` copies nothing and leaves the
// position alone.
HRESULT TEnumFormatEtc::Next(uint32_t celt, FORMATETC* elt, uint32_t* pceltFetched) {
  uint32_t copied = 0;
  if (elt) {
    while (copied < celt && FIndex < FList.Count()) elt[copied++] = FList.GetFormat(FIndex++);
  }
  if (pceltFetched) *pceltFetched = copied;
  return copied == celt ? S_OK : S_FALSE;
}

HRESULT TEnumFormatEtc::Skip(uint32_t celt) {
  // Counted in 64 bits so that a large unsigned `celt` does not turn negative in the comparison.
  // With three formats and FIndex 1, Skip(2) reaches the end with S_OK, while Skip(3) stops there
  // with S_FALSE.
  int64_t left = int64_t(FList.Count()) - FIndex;
  if (left < int64_t(celt)) {
    FIndex = FList.Count();
    return S_FALSE;
  }
  FIndex += int32_t(celt);
  return S_OK;
}

HRESULT TEnumFormatEtc::Reset() {
  FIndex = 0;
  return S_OK;
}

HRESULT TEnumFormatEtc::Clone(IEnumFORMATETC** Enum) {
  if (!Enum) return E_POINTER;
  auto* e = new TEnumFormatEtc;
  // The clone gets its own list and the current position, so the two enumerators then advance
  // independently. The caller must release the reference taken by AddRef.
  e->FList.Assign(&FList);
  e->FIndex = FIndex;
  e->AddRef();
  *Enum = e;
  return S_OK;
}

// ---- TDataObject ----

void* TDataObject::Interface(const IID& iid) {
  if (iid == IID_IDataObject) return static_cast<IDataObject*>(this);
  return TFormatEtcListObject::Interface(iid);
}

HRESULT TDataObject::QueryGetData(const FORMATETC& FormatEtc) {
  for (int32_t i = 0; i < FList.Count(); ++i) {
    FORMATETC f = FList.GetFormat(i);
    // `tymed` is a bit mask, so one shared medium is enough: a request for TYMED_HGLOBAL |
    // TYMED_ISTREAM (1 | 4) matches an entry offering TYMED_HGLOBAL (1). `ptd` and `lindex` are
    // not compared.
    if (f.cfFormat == FormatEtc.cfFormat && f.dwAspect == FormatEtc.dwAspect && (f.tymed & FormatEtc.tymed) != 0)
      return S_OK;
  }
  return DV_E_FORMATETC;
}

HRESULT TDataObject::GetData(const FORMATETC& formatetcIn, STGMEDIUM& Medium) {
  // Cleared before the format check, so a refused request hands back an empty medium.
  Medium = STGMEDIUM{};
  try {
    if (FAILED(QueryGetData(formatetcIn))) return DV_E_FORMATETC;
    return GetMedium(formatetcIn, Medium, true);
  } catch (...) {
    // A C++ exception must not cross the COM boundary, so it becomes an HRESULT.
    return E_UNEXPECTED;
  }
}

HRESULT TDataObject::GetDataHere(const FORMATETC& FormatEtc, STGMEDIUM& Medium) {
  try {
    if (FAILED(QueryGetData(FormatEtc))) return DV_E_FORMATETC;
    // The medium is the caller's and is not cleared here; `false` tells GetMedium to fill it
    // rather than supply a new one.
    return GetMedium(FormatEtc, Medium, false);
  } catch (...) {
    return E_UNEXPECTED;
  }
}

HRESULT TDataObject::GetCanonicalFormatEtc(const FORMATETC& FormatEtc, FORMATETC& formatetcOut) {
  formatetcOut = FormatEtc;
  // A null target device with DATA_S_SAMEFORMATETC tells the caller that the data does not vary by
  // device.
  formatetcOut.ptd = nullptr;
  return DATA_S_SAMEFORMATETC;
}

HRESULT TDataObject::EnumFormatEtc(uint32_t dwDirection, IEnumFORMATETC** Enum) {
  if (!Enum) return E_POINTER;
  *Enum = nullptr;
  if (dwDirection != DATADIR_GET) return E_NOTIMPL;
  auto* e = new TEnumFormatEtc;
  // The enumerator works on a copy, so later changes to FList do not disturb an enumeration under
  // way.
  e->FormatList().Assign(&FList);
  e->AddRef();
  *Enum = e;
  return S_OK;
}

HRESULT TDataObject::EnumDAdvise(IUnknown** enumAdvise) {
  if (enumAdvise) *enumAdvise = nullptr;
  return OLE_E_ADVISENOTSUPPORTED;
}

// ---- TTextDataObject ----

TTextDataObject::TTextDataObject() { FList.Add(TextFormatEtc); }

HRESULT TTextDataObject::GetMedium(const FORMATETC&, STGMEDIUM& Medium, bool FromGetData) {
  if (!FromGetData) return E_NOTIMPL;
  // Two bytes a unit plus a terminator, which the zeroed block already holds: "ab" takes 6 bytes,
  // of which 4 are copied.
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 2 * (FText.size() + 1));
  if (!h) return STG_E_MEDIUMFULL;
  // A U+0000 inside the text ends it; the rest of the block stays zero.
  size_t n = std::min(FText.find(char16_t(0)), FText.size());
  // Without a U+0000, find gives npos and min brings `n` back to the full size; with one at index
  // 2, only the first 4 bytes are copied.
  std::memcpy(GlobalLock(h), FText.data(), 2 * n);
  GlobalUnlock(h);
  Medium.tymed = TYMED_HGLOBAL;
  Medium.hGlobal = h;
  // With no release object, ReleaseStgMedium frees the block itself, so ownership passes to the
  // receiver.
  Medium.pUnkForRelease = nullptr;
  return S_OK;
}

// ---- TDropSource ----

void* TDropSource::Interface(const IID& iid) {
  if (iid == IID_IDropSource) return static_cast<IDropSource*>(this);
  return TInterfacedObject::Interface(iid);
}

HRESULT TDropSource::QueryContinueDrag(bool fEscapePressed, uint32_t grfKeyState) {
  // Tested before the left button, so pressing the right one cancels even while the left is still
  // held. A drop needs the left button up and neither cancel condition.
  if (fEscapePressed || (grfKeyState & MK_RBUTTON)) return DRAGDROP_S_CANCEL;
  if (grfKeyState & MK_LBUTTON) return S_OK;
  return DRAGDROP_S_DROP;
}

// ---- TDropTarget ----

void* TDropTarget::Interface(const IID& iid) {
  if (iid == IID_IDropTarget) return static_cast<IDropTarget*>(this);
  return TFormatEtcListObject::Interface(iid);
}

HRESULT TDropTarget::DragEnter(IDataObject* DataObj, uint32_t grfKeyState, TPoint pt, uint32_t& dwEffect) {
  // Forgets the data of an earlier drag, so a refused object cannot leave the old one in use.
  FDataObject.reset();
  if (DataObj) {
    for (int32_t i = 0; i < FList.Count(); ++i) {
      if (DataObj->QueryGetData(FList.GetFormat(i)) == S_OK) {
        FDataObject = DataObj;
        break;
      }
    }
  }
  if (FDataObject) {
    // Copy is the starting effect and stands unless a handler changes it.
    int32_t e = DROPEFFECT_COPY;
    DoDragEnter(FDataObject.get(), int32_t(grfKeyState), pt, e);
    dwEffect = uint32_t(e);
  } else {
    dwEffect = DROPEFFECT_NONE;
  }
  return S_OK;
}

HRESULT TDropTarget::DragOver(uint32_t grfKeyState, TPoint pt, uint32_t& dwEffect) {
  // Follows the decision made in DragEnter; the formats are not checked again for each mouse move.
  if (FDataObject) {
    int32_t e = DROPEFFECT_COPY;
    DoDragOver(FDataObject.get(), int32_t(grfKeyState), pt, e);
    dwEffect = uint32_t(e);
  } else {
    dwEffect = DROPEFFECT_NONE;
  }
  return S_OK;
}

HRESULT TDropTarget::DragLeave() {
  // Kept alive through the event, which may release the target's owner.
  ComPtr<IDataObject> data = std::move(FDataObject);
  if (data) DoDragLeave(data.get());
  return S_OK;
}

HRESULT TDropTarget::Drop(IDataObject*, uint32_t grfKeyState, TPoint pt, uint32_t& dwEffect) {
  // The data taken at DragEnter, not the one given here.
  ComPtr<IDataObject> data = std::move(FDataObject);
  if (data) {
    int32_t e = DROPEFFECT_COPY;
    DoDragDrop(data.get(), int32_t(grfKeyState), pt, e);
    dwEffect = uint32_t(e);
  } else {
    dwEffect = DROPEFFECT_NONE;
  }
  return S_OK;
}

void TDropTarget::DoDragEnter(IDataObject* DataObj, int32_t KeyState, TPoint Point, int32_t& Effect) {
  // Without a handler, `Effect` keeps the value the caller preset.
  if (OnDragEnter) OnDragEnter(DataObj, KeyState, Point, Effect);
}
void TDropTarget::DoDragOver(IDataObject* DataObj, int32_t KeyState, TPoint Point, int32_t& Effect) {
  if (OnDragOver) OnDragOver(DataObj, KeyState, Point, Effect);
}
void TDropTarget::DoDragLeave(IDataObject* DataObj) {
  if (OnDragLeave) OnDragLeave(DataObj);
}
void TDropTarget::DoDragDrop(IDataObject* DataObj, int32_t KeyState, TPoint Point, int32_t& Effect) {
  if (OnDragDrop) OnDragDrop(DataObj, KeyState, Point, Effect);
}

// ---- TEventsDropTarget ----

void TEventsDropTarget::DoDragEnter(IDataObject* DataObj, int32_t KeyState, TPoint Point, int32_t& Effect) {
  // These overrides replace the base methods without calling them, so the On... handlers do not
  // fire for this class.
  if (Events) Events->EventDragEnter(DataObj, KeyState, Point, Effect);
}
void TEventsDropTarget::DoDragOver(IDataObject* DataObj, int32_t KeyState, TPoint Point, int32_t& Effect) {
  if (Events) Events->EventDragOver(DataObj, KeyState, Point, Effect);
}
void TEventsDropTarget::DoDragLeave(IDataObject* DataObj) {
  if (Events) Events->EventDragLeave(DataObj);
}
void TEventsDropTarget::DoDragDrop(IDataObject* DataObj, int32_t KeyState, TPoint Point, int32_t& Effect) {
  if (Events) Events->EventDrop(DataObj, KeyState, Point, Effect);
}

// ---- file lists ----

void HandleToFileNames(HDROP Handle, TStrings& List) {
  List.Clear();
  // One pass over the block, however many names it holds.
  std::vector<String> names;
  DropFileNames(Handle, names);
  List.BeginUpdate();
  for (const String& name : names) List.Add(name);
  List.EndUpdate();
}

// ---- the unit's start and end ----

namespace {

int32_t g_unit_users = 0;

// Started when the library is loaded, ended when it goes.
struct UnitLife {
  UnitLife() { OLE_DDctrlsInitialization(); }
  ~UnitLife() { OLE_DDctrlsFinalization(); }
} g_unit_life;

}  // namespace

void OLE_DDctrlsInitialization() {
  // Only the step from 0 to 1 starts OLE; further calls just add a user. OleInitialize applies to
  // the calling thread.
  if (g_unit_users++ == 0) OleInitialize(nullptr);
}

void OLE_DDctrlsFinalization() {
  // The last user ends OLE: after two starts, the first call here only lowers the count to 1. The
  // check for > 0 keeps a surplus call from making the count negative.
  if (g_unit_users > 0 && --g_unit_users == 0) OleUninitialize();
}

}  // namespace qw

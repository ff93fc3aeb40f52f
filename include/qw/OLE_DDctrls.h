// SPDX-License-Identifier: MIT
// The unit OLE_DDctrls: the small COM objects of OLE drag and drop over
// the platform's OLE (qw/platform/ole.h): a list of formats and its
// enumerator, a data object handing out one text, a drop source, and a
// drop target that turns the four drop notifications into events. Also
// the conversion of a dropped file list into strings, and OLE kept
// initialised for the process while the library is loaded.
#pragma once

#include <functional>
#include <vector>

#include "qw/platform/classes.h"
#include "qw/platform/export.h"
#include "qw/platform/ole.h"

namespace qw {

// The formats, each with no target device, DVASPECT_CONTENT, index -1 and
// TYMED_HGLOBAL. The names do not follow the numbers: TextFormatEtc is the
// UTF-16 one, UnicodeTextFormatEtc the 8-bit one.
extern QW_API const FORMATETC FilesFormatEtc;        // CF_HDROP (15)
extern QW_API const FORMATETC TextFormatEtc;         // CF_UNICODETEXT (13)
extern QW_API const FORMATETC UnicodeTextFormatEtc;  // CF_TEXT (1)

// Own copies of formats (a target-device pointer is shared, not copied).
class QW_API TFormatEtcList : public TObject {
 public:
  int32_t Count() const { return int32_t(items_.size()); }
  int32_t Add(const FORMATETC& f);
  // A copy of item `Index`; EListError for a bad index.
  FORMATETC GetFormat(int32_t Index) const;
  void SetFormat(int32_t Index, const FORMATETC& Value);
  virtual void Clear() { items_.clear(); }
  // Clear, then each item of Source (nothing more for null).
  void Assign(const TFormatEtcList* Source);

 private:
  std::vector<FORMATETC> items_;
};

class QW_API TFormatEtcListObject : public TInterfacedObject {
 public:
  TFormatEtcList& FormatList() { return FList; }
  const TFormatEtcList& FormatList() const { return FList; }

 protected:
  TFormatEtcList FList;
};

class QW_API TEnumFormatEtc : public TFormatEtcListObject, public IEnumFORMATETC {
 public:
  HRESULT Next(uint32_t celt, FORMATETC* elt, uint32_t* pceltFetched) override;
  HRESULT Skip(uint32_t celt) override;
  HRESULT Reset() override;
  HRESULT Clone(IEnumFORMATETC** Enum) override;

 protected:
  void* Interface(const IID& iid) override;

 private:
  int32_t FIndex = 0;
};

class QW_API TDataObject : public TFormatEtcListObject, public IDataObject {
 public:
  HRESULT GetData(const FORMATETC& formatetcIn, STGMEDIUM& Medium) override;
  HRESULT GetDataHere(const FORMATETC& FormatEtc, STGMEDIUM& Medium) override;
  HRESULT QueryGetData(const FORMATETC& FormatEtc) override;
  HRESULT GetCanonicalFormatEtc(const FORMATETC& FormatEtc, FORMATETC& formatetcOut) override;
  HRESULT SetData(const FORMATETC&, STGMEDIUM&, bool) override { return E_NOTIMPL; }
  HRESULT EnumFormatEtc(uint32_t dwDirection, IEnumFORMATETC** Enum) override;
  HRESULT DAdvise(const FORMATETC&, uint32_t, IUnknown*, uint32_t*) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT DUnadvise(uint32_t) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT EnumDAdvise(IUnknown** enumAdvise) override;

 protected:
  void* Interface(const IID& iid) override;
  // The data of `FormatEtc`; `FromGetData` is false from GetDataHere.
  virtual HRESULT GetMedium(const FORMATETC& FormatEtc, STGMEDIUM& Medium, bool FromGetData) = 0;
};

// One UTF-16 text (CF_UNICODETEXT), handed out as a fresh block that the
// receiver frees.
class QW_API TTextDataObject : public TDataObject {
 public:
  TTextDataObject();
  explicit TTextDataObject(String text) : TTextDataObject() { FText = std::move(text); }
  const String& Text() const { return FText; }
  void SetText(String v) { FText = std::move(v); }

 protected:
  HRESULT GetMedium(const FORMATETC& FormatEtc, STGMEDIUM& Medium, bool FromGetData) override;

 private:
  String FText;
};

class QW_API TDropSource : public TInterfacedObject, public IDropSource {
 public:
  HRESULT QueryContinueDrag(bool fEscapePressed, uint32_t grfKeyState) override;
  HRESULT GiveFeedback(uint32_t) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

 protected:
  void* Interface(const IID& iid) override;
};

using TDropTargetEvent = std::function<void(IDataObject* DataObj, int32_t KeyState, TPoint& Point, int32_t& Effect)>;
using TDragLeaveEvent = std::function<void(IDataObject* DataObj)>;

// Accepts the formats of its FormatList, filled by its owner.
class QW_API TDropTarget : public TFormatEtcListObject, public IDropTarget {
 public:
  HRESULT DragEnter(IDataObject* DataObj, uint32_t grfKeyState, TPoint pt, uint32_t& dwEffect) override;
  HRESULT DragOver(uint32_t grfKeyState, TPoint pt, uint32_t& dwEffect) override;
  HRESULT DragLeave() override;
  HRESULT Drop(IDataObject* DataObj, uint32_t grfKeyState, TPoint pt, uint32_t& dwEffect) override;

  TDropTargetEvent OnDragEnter, OnDragOver, OnDragDrop;
  TDragLeaveEvent OnDragLeave;
  // The data of the drag in progress (null between drags).
  IDataObject* DataObject() const { return FDataObject.get(); }

 protected:
  void* Interface(const IID& iid) override;
  virtual void DoDragEnter(IDataObject* DataObj, int32_t KeyState, TPoint Point, int32_t& Effect);
  virtual void DoDragOver(IDataObject* DataObj, int32_t KeyState, TPoint Point, int32_t& Effect);
  virtual void DoDragLeave(IDataObject* DataObj);
  virtual void DoDragDrop(IDataObject* DataObj, int32_t KeyState, TPoint Point, int32_t& Effect);

 private:
  ComPtr<IDataObject> FDataObject;
};

// The events of a drop target as one interface, for owners that are not
// a single object's methods.
class QW_API IDropTargetEvents : public virtual IUnknown {
 public:
  virtual void EventDragEnter(IDataObject* DataObj, int32_t KeyState, TPoint& Point, int32_t& Effect) = 0;
  virtual void EventDragOver(IDataObject* DataObj, int32_t KeyState, TPoint& Point, int32_t& Effect) = 0;
  virtual void EventDrop(IDataObject* DataObj, int32_t KeyState, TPoint& Point, int32_t& Effect) = 0;
  virtual void EventDragLeave(IDataObject* DataObj) = 0;

 protected:
  ~IDropTargetEvents() = default;
};

class QW_API TEventsDropTarget : public TDropTarget {
 public:
  // Held with a reference, released with the target.
  ComPtr<IDropTargetEvents> Events;

 protected:
  void DoDragEnter(IDataObject* DataObj, int32_t KeyState, TPoint Point, int32_t& Effect) override;
  void DoDragOver(IDataObject* DataObj, int32_t KeyState, TPoint Point, int32_t& Effect) override;
  void DoDragLeave(IDataObject* DataObj) override;
  void DoDragDrop(IDataObject* DataObj, int32_t KeyState, TPoint Point, int32_t& Effect) override;
};

// The names of a CF_HDROP list, in drop order, into `List` (emptied
// first; a malformed list gives none).
QW_API void HandleToFileNames(HDROP Handle, TStrings& List);

// The unit's start and end, counted: the first start initialises OLE for
// the process, the last end uninitialises it. The library starts the unit
// once when it is loaded.
QW_API void OLE_DDctrlsInitialization();
QW_API void OLE_DDctrlsFinalization();

}  // namespace qw

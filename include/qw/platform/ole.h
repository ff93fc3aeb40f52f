// SPDX-License-Identifier: MIT
// OLE drag and drop as Win32 names and numbers it: reference-counted
// interfaces, formats and storage mediums over global memory, the drop
// targets registered per window, the modal drag loop and the shell's
// dropped-file lists. The drag loop itself is the backend's (IDragLoop).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "qw/platform/backend.h"
#include "qw/platform/clipboard.h"
#include "qw/platform/export.h"
#include "qw/platform/hresult.h"
#include "qw/platform/messages.h"
#include "qw/platform/types.h"

namespace qw {

using HDROP = HGLOBAL;
using CLIPFORMAT = uint16_t;

constexpr HRESULT DV_E_FORMATETC = HRESULT(0x80040064u), DV_E_TYMED = HRESULT(0x80040069u);
constexpr HRESULT DATA_S_SAMEFORMATETC = 0x00040130;
constexpr HRESULT OLE_E_ADVISENOTSUPPORTED = HRESULT(0x80040003u);
constexpr HRESULT STG_E_MEDIUMFULL = HRESULT(0x80030070u);
constexpr HRESULT DRAGDROP_S_DROP = 0x00040100, DRAGDROP_S_CANCEL = 0x00040101;
constexpr HRESULT DRAGDROP_S_USEDEFAULTCURSORS = 0x00040102;
constexpr HRESULT DRAGDROP_E_NOTREGISTERED = HRESULT(0x80040100u);
constexpr HRESULT DRAGDROP_E_ALREADYREGISTERED = HRESULT(0x80040101u);
constexpr HRESULT DRAGDROP_E_INVALIDHWND = HRESULT(0x80040102u);
constexpr HRESULT CO_E_NOTINITIALIZED = HRESULT(0x800401F0u);

constexpr uint32_t CF_HDROP = 15;
constexpr uint32_t DVASPECT_CONTENT = 1;
constexpr uint32_t TYMED_NULL = 0, TYMED_HGLOBAL = 1, TYMED_FILE = 2, TYMED_ISTREAM = 4;
constexpr uint32_t DATADIR_GET = 1, DATADIR_SET = 2;

// Interface identifiers. Only the interfaces below exist here, so a small
// number names each.
struct QW_API IID {
  uint32_t value = 0;
  bool operator==(const IID&) const = default;
};
constexpr IID IID_IUnknown{0}, IID_IDataObject{1}, IID_IEnumFORMATETC{2}, IID_IDropSource{3}, IID_IDropTarget{4};

class QW_API IUnknown {
 public:
  virtual HRESULT QueryInterface(const IID& iid, void** out) = 0;
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

 protected:
  ~IUnknown() = default;  // only Release destroys
};

// An owning reference: Release when it goes. Attach takes over a reference
// already counted (as an out parameter hands it).
template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(T* p) : p_(p) {  // NOLINT: a counted copy, as COM's assignment
    if (p_) p_->AddRef();
  }
  ComPtr(const ComPtr& o) : ComPtr(o.p_) {}
  ComPtr(ComPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  ComPtr& operator=(ComPtr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~ComPtr() {
    if (p_) p_->Release();
  }
  static ComPtr Attach(T* p) {
    ComPtr c;
    c.p_ = p;
    return c;
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void reset() { ComPtr().swap(*this); }
  void swap(ComPtr& o) noexcept { std::swap(p_, o.p_); }
  // The address of the pointer, for an out parameter (emptied first).
  T** put() {
    reset();
    return &p_;
  }
  // Hands the reference to the caller.
  T* detach() {
    T* p = p_;
    p_ = nullptr;
    return p;
  }

 private:
  T* p_ = nullptr;
};

struct DVTARGETDEVICE;

struct FORMATETC {
  CLIPFORMAT cfFormat = 0;
  DVTARGETDEVICE* ptd = nullptr;
  uint32_t dwAspect = DVASPECT_CONTENT;
  int32_t lindex = -1;
  uint32_t tymed = TYMED_HGLOBAL;
};

struct STGMEDIUM {
  uint32_t tymed = TYMED_NULL;
  HGLOBAL hGlobal = 0;
  IUnknown* pUnkForRelease = nullptr;
};

// Frees what the medium holds: its release object when it has one, else
// its memory.
QW_API void ReleaseStgMedium(STGMEDIUM& medium);

class QW_API IEnumFORMATETC : public virtual IUnknown {
 public:
  virtual HRESULT Next(uint32_t celt, FORMATETC* elt, uint32_t* fetched) = 0;
  virtual HRESULT Skip(uint32_t celt) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumFORMATETC** out) = 0;

 protected:
  ~IEnumFORMATETC() = default;
};

class QW_API IDataObject : public virtual IUnknown {
 public:
  virtual HRESULT GetData(const FORMATETC& format, STGMEDIUM& medium) = 0;
  virtual HRESULT GetDataHere(const FORMATETC& format, STGMEDIUM& medium) = 0;
  virtual HRESULT QueryGetData(const FORMATETC& format) = 0;
  virtual HRESULT GetCanonicalFormatEtc(const FORMATETC& in, FORMATETC& out) = 0;
  virtual HRESULT SetData(const FORMATETC& format, STGMEDIUM& medium, bool release) = 0;
  virtual HRESULT EnumFormatEtc(uint32_t direction, IEnumFORMATETC** out) = 0;
  virtual HRESULT DAdvise(const FORMATETC& format, uint32_t advf, IUnknown* sink, uint32_t* connection) = 0;
  virtual HRESULT DUnadvise(uint32_t connection) = 0;
  virtual HRESULT EnumDAdvise(IUnknown** out) = 0;

 protected:
  ~IDataObject() = default;
};

class QW_API IDropSource : public virtual IUnknown {
 public:
  virtual HRESULT QueryContinueDrag(bool escape_pressed, uint32_t key_state) = 0;
  virtual HRESULT GiveFeedback(uint32_t effect) = 0;

 protected:
  ~IDropSource() = default;
};

// Points are screen pixels; key states MK_* bits.
class QW_API IDropTarget : public virtual IUnknown {
 public:
  virtual HRESULT DragEnter(IDataObject* data, uint32_t key_state, TPoint pt, uint32_t& effect) = 0;
  virtual HRESULT DragOver(uint32_t key_state, TPoint pt, uint32_t& effect) = 0;
  virtual HRESULT DragLeave() = 0;
  virtual HRESULT Drop(IDataObject* data, uint32_t key_state, TPoint pt, uint32_t& effect) = 0;

 protected:
  ~IDropTarget() = default;
};

// The reference-counted base of the objects (the interfaces derive from
// IUnknown virtually, so the one count here serves them all): it dies with its last
// reference. Every live one is counted, so a test can see that a drag
// released all it made.
class QW_API TInterfacedObject : public virtual IUnknown {
 public:
  TInterfacedObject();
  TInterfacedObject(const TInterfacedObject&) = delete;
  TInterfacedObject& operator=(const TInterfacedObject&) = delete;
  HRESULT QueryInterface(const IID& iid, void** out) override;
  uint32_t AddRef() override { return ++refs_; }
  uint32_t Release() override;
  uint32_t RefCount() const { return refs_; }
  // How many objects derived from this class are alive in the process.
  static int64_t LiveCount();

 protected:
  virtual ~TInterfacedObject();
  // The interface `iid` names, as the pointer QueryInterface hands out,
  // or null; IUnknown is answered here.
  virtual void* Interface(const IID& iid);

 private:
  uint32_t refs_ = 0;
};

// ---- initialisation ----
// Counted per process: S_OK for the first call, S_FALSE after; each
// successful call wants its OleUninitialize.
QW_API HRESULT OleInitialize(void* reserved);
QW_API void OleUninitialize();
QW_API bool OleInitialized();

// ---- drop targets ----
// The target takes a reference; RevokeDragDrop releases it. Destroying a
// window revokes its target.
QW_API HRESULT RegisterDragDrop(HWND hwnd, IDropTarget* target);
QW_API HRESULT RevokeDragDrop(HWND hwnd);
// The registered target of `hwnd`, or null (not counted).
QW_API IDropTarget* RegisteredDropTarget(HWND hwnd);

// ---- the drag loop ----
// Runs the backend's drag loop until the source drops or cancels; the
// effect is the target's at the drop. DRAGDROP_S_DROP or DRAGDROP_S_CANCEL.
QW_API HRESULT DoDragDrop(IDataObject* data, IDropSource* source, uint32_t ok_effects, uint32_t& effect);

// ---- dropped files ----
// A CF_HDROP block (DROPFILES, then wide names each ending in U+0000 and
// the list in a second one) of `names`; 0 when memory runs out.
QW_API HDROP MakeFileDrop(const std::vector<String>& names);
// With `file` 0xFFFFFFFF the number of names; else the length of name
// `file` without its terminator, copied into `buffer` (at most `size` - 1
// units and a terminator) when one is given. A block that is not a
// well-formed wide list (offsets outside it, a name or the list without
// its terminator) gives 0 for everything.
// Asking for name after name reads the block once: the names' places are
// kept while nobody locks the block in between.
QW_API uint32_t DragQueryFileW(HDROP drop, uint32_t file, char16_t* buffer, uint32_t size);
// Every name of a CF_HDROP block in one pass; false (and none) for a block
// that DragQueryFileW would refuse.
QW_API bool DropFileNames(HDROP drop, std::vector<String>& names);
QW_API void DragFinish(HDROP drop);

// A data object with the text (CF_UNICODETEXT) and the files (CF_HDROP)
// of `data`, for drops from outside. Returned with one reference.
QW_API IDataObject* CreateDragDataObject(const DragData& data);

// ---- drags from another program, as the input edge reports them ----
// The window's registered target hears of them with a data object made
// from `data`; the answers are its effects within `effects` (none for a
// window without a target). `keys` are MK_* bits, points client pixels.
QW_API uint32_t OutsideDragEnter(HWND hwnd, const DragData& data, TPoint pt, uint32_t keys, uint32_t effects);
QW_API uint32_t OutsideDragOver(HWND hwnd, TPoint pt, uint32_t keys, uint32_t effects);
QW_API void OutsideDragLeave(HWND hwnd);
QW_API uint32_t OutsideDrop(HWND hwnd, const DragData& data, TPoint pt, uint32_t keys, uint32_t effects);

}  // namespace qw

// SPDX-License-Identifier: MIT
// The modal drag of DoDragDrop over the backend's drag loop, and drags
// that come from another program through the input edge.
#include <utility>

#include "qw/platform/ole.h"
#include "qw/platform/ui.h"

namespace qw {
namespace {

uint32_t KeysNow() {
  auto down = [](int32_t vk) { return GetKeyState(vk) < 0; };
  return (down(VK_LBUTTON) ? MK_LBUTTON : 0) | (down(VK_RBUTTON) ? MK_RBUTTON : 0) | (down(VK_SHIFT) ? MK_SHIFT : 0) |
         (down(VK_CONTROL) ? MK_CONTROL : 0) | (down(VK_MBUTTON) ? MK_MBUTTON : 0);
}

TPoint ScreenPoint(HWND hwnd, int32_t x, int32_t y) {
  TPoint p{x, y};
  // A zero handle means that the coordinates are already screen ones.
  if (hwnd) ClientToScreen(hwnd, p);
  return p;
}

// One DoDragDrop: the target under the mouse hears enter, over and leave
// as the mouse moves between windows, and the drop at the end. A loop that
// lets the platform run the drag takes the data and reports the end.
class DragSession : public IDragSteps {
 public:
  DragSession(IDataObject* data, IDropSource* source, uint32_t ok) : data_(data), source_(source), ok_(ok) {}

  bool Step(const DragStep& s) override {
    // The key state is updated first, since KeysNow reads it back below and the source or target
    // may query it during their calls.
    SetKeyDown(VK_SHIFT, s.mods.shift);
    SetKeyDown(VK_CONTROL, s.mods.ctrl);
    SetKeyDown(VK_MENU, s.mods.alt);
    SetKeyDown(VK_LBUTTON, s.left);
    SetKeyDown(VK_RBUTTON, s.right);
    TPoint pt = ScreenPoint(s.hwnd, s.x, s.y);
    SetCursorScreenPos(pt);
    uint32_t keys = KeysNow();
    // The source is asked before the target hears anything of this step, so a cancel brings only a
    // DragLeave.
    HRESULT q = source_->QueryContinueDrag(s.escape, keys);
    if (q == DRAGDROP_S_CANCEL) {
      Leave();
      result = DRAGDROP_S_CANCEL;
      effect = DROPEFFECT_NONE;
      return false;
    }
    // Also done on the dropping step, so a target the mouse has only just reached gets its
    // DragEnter before the Drop.
    MoveTo(s.hwnd, keys, pt);
    if (q == DRAGDROP_S_DROP) {
      result = DRAGDROP_S_DROP;
      effect = DROPEFFECT_NONE;
      if (target_) {
        uint32_t e = ok_;
        // Moved out first: the session no longer has a target during the Drop, and no DragLeave
        // can follow it, while the local reference keeps the target alive.
        ComPtr<IDropTarget> t = std::move(target_);
        t->Drop(data_, keys, pt, e);
        // With copy and move offered (1 | 2), a target that answers link (4) leaves 0, and the
        // drag ends as cancelled.
        effect = e & ok_;
      }
      // A drop nobody took is a cancelled drag.
      if (effect == DROPEFFECT_NONE) result = DRAGDROP_S_CANCEL;
      return false;
    }
    source_->GiveFeedback(target_ ? last_ : DROPEFFECT_NONE);
    return true;
  }

  DragData Offered() override {
    DragData d;
    STGMEDIUM m;
    if (Fetch(CF_UNICODETEXT, m)) {
      d.has_text = GlobalText(m.hGlobal, CF_UNICODETEXT, false, d.text);
      ReleaseStgMedium(m);
    }
    if (Fetch(CF_HDROP, m)) {
      DropFileNames(m.hGlobal, d.files);
      ReleaseStgMedium(m);
    }
    return d;
  }

  uint32_t AllowedEffects() override { return ok_; }

  // For a loop in which the platform runs the drag: the reported effect alone decides between drop
  // and cancel.
  void Finished(uint32_t e) override {
    effect = e & ok_;
    result = effect == DROPEFFECT_NONE ? DRAGDROP_S_CANCEL : DRAGDROP_S_DROP;
  }

  // The starting values make a loop that ends without a final step count as a cancelled drag.
  HRESULT result = DRAGDROP_S_CANCEL;
  uint32_t effect = DROPEFFECT_NONE;

 private:
  // The medium of `format` in global memory; false when the data object
  // does not hand it out so.
  bool Fetch(uint32_t format, STGMEDIUM& m) {
    FORMATETC f;
    f.cfFormat = CLIPFORMAT(format);
    m = STGMEDIUM{};
    if (data_->QueryGetData(f) != S_OK || data_->GetData(f, m) != S_OK) return false;
    if (m.tymed == TYMED_HGLOBAL && m.hGlobal) return true;
    // GetData succeeded, so the medium is ours to free even if it is not global memory. On success
    // it stays with the caller, which must release it.
    ReleaseStgMedium(m);
    return false;
  }

  void Leave() {
    if (target_) {
      // The member is emptied before the call, so the target hears DragLeave once even if the call
      // leads back here.
      ComPtr<IDropTarget> t = std::move(target_);
      t->DragLeave();
    }
    hwnd_ = 0;
  }

  void MoveTo(HWND hwnd, uint32_t keys, TPoint pt) {
    IDropTarget* under = hwnd ? RegisteredDropTarget(hwnd) : nullptr;
    uint32_t e = ok_;
    // The target is compared as well as the window, since a window can register or revoke one
    // while the mouse rests on it.
    if (hwnd != hwnd_ || under != target_.get()) {
      Leave();
      hwnd_ = hwnd;
      if (under) {
        target_ = under;
        target_->DragEnter(data_, keys, pt, e);
      }
    } else if (target_) {
      target_->DragOver(keys, pt, e);
    }
    // Without a target this is all of ok_, which is why Step tests target_ before giving it as
    // feedback.
    last_ = e & ok_;
  }

  // Plain pointers; DoDragDrop holds the references that keep both objects alive for the session.
  IDataObject* data_;
  IDropSource* source_;
  uint32_t ok_;
  HWND hwnd_ = 0;
  ComPtr<IDropTarget> target_;
  uint32_t last_ = DROPEFFECT_NONE;
};

}  // namespace

HRESULT DoDragDrop(IDataObject* data, IDropSource* source, uint32_t ok_effects, uint32_t& effect) {
  effect = DROPEFFECT_NONE;
  if (!data || !source) return E_INVALIDARG;
  ComPtr<IDataObject> keep_data(data);
  ComPtr<IDropSource> keep_source(source);
  DragSession session(data, source, ok_effects);
  CurrentBackend().Drag().Run(session);
  // The buttons are up once the loop ends, as the drop or the cancel left them.
  SetKeyDown(VK_LBUTTON, false);
  SetKeyDown(VK_RBUTTON, false);
  effect = session.effect;
  return session.result;
}

// ---- drags from another program ----

namespace {

// Text as CF_UNICODETEXT and files as CF_HDROP, made afresh for each
// GetData since the receiver frees what it gets.
class DragDataObject : public TInterfacedObject, public IDataObject {
 public:
  explicit DragDataObject(DragData d) : data_(std::move(d)) {}

  HRESULT GetData(const FORMATETC& f, STGMEDIUM& m) override {
    m = STGMEDIUM{};
    HRESULT q = QueryGetData(f);
    if (FAILED(q)) return q;
    HGLOBAL h = 0;
    if (f.cfFormat == CF_HDROP) {
      h = MakeFileDrop(data_.files);
    } else {
      // GHND fills the block with zeros, so the extra unit is already the terminator: 5 units of
      // text take 12 bytes.
      h = GlobalAlloc(GHND, 2 * (data_.text.size() + 1));
      if (h) {
        std::copy(data_.text.begin(), data_.text.end(), static_cast<char16_t*>(GlobalLock(h)));
        GlobalUnlock(h);
      }
    }
    if (!h) return STG_E_MEDIUMFULL;
    m.tymed = TYMED_HGLOBAL;
    m.hGlobal = h;
    return S_OK;
  }
  HRESULT GetDataHere(const FORMATETC&, STGMEDIUM&) override { return E_NOTIMPL; }
  HRESULT QueryGetData(const FORMATETC& f) override {
    // An empty text can still be offered through has_text, but an empty file list is not.
    bool has = (f.cfFormat == CF_UNICODETEXT && data_.has_text) || (f.cfFormat == CF_HDROP && !data_.files.empty());
    if (!has || f.dwAspect != DVASPECT_CONTENT) return DV_E_FORMATETC;
    // tymed is a set of bits, so a request that allows global memory among other mediums is
    // accepted.
    return (f.tymed & TYMED_HGLOBAL) ? S_OK : DV_E_TYMED;
  }
  HRESULT GetCanonicalFormatEtc(const FORMATETC& in, FORMATETC& out) override {
    out = in;
    out.ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
  }
  HRESULT SetData(const FORMATETC&, STGMEDIUM&, bool) override { return E_NOTIMPL; }
  HRESULT EnumFormatEtc(uint32_t, IEnumFORMATETC** out) override {
    if (out) *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT DAdvise(const FORMATETC&, uint32_t, IUnknown*, uint32_t*) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT DUnadvise(uint32_t) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT EnumDAdvise(IUnknown** out) override {
    if (out) *out = nullptr;
    return OLE_E_ADVISENOTSUPPORTED;
  }

 protected:
  void* Interface(const IID& iid) override {
    if (iid == IID_IDataObject) return static_cast<IDataObject*>(this);
    return TInterfacedObject::Interface(iid);
  }

 private:
  DragData data_;
};

// The outside drag in progress: its window, target and data.
struct Outside {
  HWND hwnd = 0;
  ComPtr<IDropTarget> target;
  ComPtr<IDataObject> data;
};

Outside& Current() {
  static Outside o;
  return o;
}

}  // namespace

IDataObject* CreateDragDataObject(const DragData& data) {
  auto* o = new DragDataObject(data);
  // The caller gets its own reference, which OutsideDragEnter takes over with Attach rather than
  // counting it twice.
  o->AddRef();
  return o;
}

uint32_t OutsideDragEnter(HWND hwnd, const DragData& data, TPoint pt, uint32_t keys, uint32_t effects) {
  // Ends a drag still in progress, so its target gets a DragLeave before the new one hears of
  // anything. With no drag, this does nothing.
  OutsideDragLeave(Current().hwnd);
  IDropTarget* t = RegisteredDropTarget(hwnd);
  if (!t) return DROPEFFECT_NONE;
  Outside& o = Current();
  o.hwnd = hwnd;
  o.target = t;
  o.data = ComPtr<IDataObject>::Attach(CreateDragDataObject(data));
  uint32_t e = effects;
  o.target->DragEnter(o.data.get(), keys, ScreenPoint(hwnd, pt.X, pt.Y), e);
  return e & effects;
}

uint32_t OutsideDragOver(HWND hwnd, TPoint pt, uint32_t keys, uint32_t effects) {
  Outside& o = Current();
  // Moving to another window needs a new enter; until then the answer is no effect, and no target
  // is called.
  if (!o.target || o.hwnd != hwnd) return DROPEFFECT_NONE;
  uint32_t e = effects;
  o.target->DragOver(keys, ScreenPoint(hwnd, pt.X, pt.Y), e);
  return e & effects;
}

void OutsideDragLeave(HWND hwnd) {
  Outside& o = Current();
  if (!o.target || o.hwnd != hwnd) return;
  ComPtr<IDropTarget> t = std::move(o.target);
  // Cleared before DragLeave is called, so a target that starts another drag from there does not
  // have it wiped afterwards.
  o = Outside{};
  t->DragLeave();
}

uint32_t OutsideDrop(HWND hwnd, const DragData& data, TPoint pt, uint32_t keys, uint32_t effects) {
  // A drop without its enter (a backend that reports only drops) enters first.
  if (!Current().target || Current().hwnd != hwnd) {
    if (OutsideDragEnter(hwnd, data, pt, keys, effects) == DROPEFFECT_NONE && !Current().target) return DROPEFFECT_NONE;
  }
  Outside o = std::move(Current());
  Current() = Outside{};
  uint32_t e = effects;
  o.target->Drop(o.data.get(), keys, ScreenPoint(hwnd, pt.X, pt.Y), e);
  return e & effects;
}

}  // namespace qw

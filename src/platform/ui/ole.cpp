// Reference counting, OLE initialisation, the registered drop targets,
// storage mediums and dropped-file lists.
#include "qw/platform/ole.h"

#include <cstring>
#include <map>

#include "qw/platform/ui.h"

namespace qw {
namespace {

int64_t g_live = 0;
int32_t g_ole_inits = 0;

std::map<HWND, IDropTarget*>& Targets() {
  static std::map<HWND, IDropTarget*> t;
  return t;
}

// The header of a CF_HDROP block (DROPFILES): the offset of the names,
// the drop point, whether it is in non-client coordinates, whether the
// names are wide.
constexpr size_t kDropFilesSize = 20;

}  // namespace

TInterfacedObject::TInterfacedObject() { ++g_live; }
TInterfacedObject::~TInterfacedObject() { --g_live; }
int64_t TInterfacedObject::LiveCount() { return g_live; }

uint32_t TInterfacedObject::Release() {
  uint32_t n = --refs_;
  if (n == 0) delete this;
  return n;
}

void* TInterfacedObject::Interface(const IID& iid) {
  return iid == IID_IUnknown ? static_cast<IUnknown*>(this) : nullptr;
}

HRESULT TInterfacedObject::QueryInterface(const IID& iid, void** out) {
  if (!out) return E_POINTER;
  *out = Interface(iid);
  if (!*out) return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

HRESULT OleInitialize(void*) { return g_ole_inits++ == 0 ? S_OK : S_FALSE; }

void OleUninitialize() {
  if (g_ole_inits > 0) --g_ole_inits;
}

bool OleInitialized() { return g_ole_inits > 0; }

void ReleaseStgMedium(STGMEDIUM& medium) {
  if (medium.pUnkForRelease) {
    medium.pUnkForRelease->Release();
  } else if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
    GlobalFree(medium.hGlobal);
  }
  medium = STGMEDIUM{};
}

HRESULT RegisterDragDrop(HWND hwnd, IDropTarget* target) {
  if (!OleInitialized()) return E_OUTOFMEMORY;  // as Win32 answers then
  if (!IsWindow(hwnd)) return DRAGDROP_E_INVALIDHWND;
  if (!target) return E_INVALIDARG;
  auto& t = Targets();
  if (t.count(hwnd)) return DRAGDROP_E_ALREADYREGISTERED;
  target->AddRef();
  t[hwnd] = target;
  return S_OK;
}

HRESULT RevokeDragDrop(HWND hwnd) {
  auto& t = Targets();
  auto it = t.find(hwnd);
  if (it == t.end()) return DRAGDROP_E_NOTREGISTERED;
  IDropTarget* target = it->second;
  t.erase(it);
  target->Release();
  return S_OK;
}

IDropTarget* RegisteredDropTarget(HWND hwnd) {
  auto& t = Targets();
  auto it = t.find(hwnd);
  return it == t.end() || !IsWindow(hwnd) ? nullptr : it->second;
}

HDROP MakeFileDrop(const std::vector<String>& names) {
  size_t units = 1;  // the list's own terminator
  for (const String& n : names) units += n.size() + 1;
  HGLOBAL h = GlobalAlloc(GHND, kDropFilesSize + 2 * units);
  if (!h) return 0;
  auto* p = static_cast<uint8_t*>(GlobalLock(h));
  uint32_t header[5] = {uint32_t(kDropFilesSize), 0, 0, 0, 1};  // pFiles, pt, fNC, fWide
  std::memcpy(p, header, sizeof header);
  uint8_t* q = p + kDropFilesSize;
  for (const String& n : names) {
    std::memcpy(q, n.data(), 2 * n.size());
    q += 2 * (n.size() + 1);  // the zero-filled block gives the terminators
  }
  GlobalUnlock(h);
  return h;
}

namespace {

// The names of a CF_HDROP block, checked against its size; false for a
// block that is not a well-formed wide list.
bool ParseFileDrop(HDROP drop, std::vector<String>& names) {
  names.clear();
  size_t size = GlobalSize(drop);
  auto* p = static_cast<const uint8_t*>(GlobalLock(drop));
  if (!p) return false;
  bool ok = false;
  uint32_t header[5];
  if (size >= kDropFilesSize) {
    std::memcpy(header, p, sizeof header);
    size_t offset = header[0];
    // Narrow names are the ANSI code page's; none of our sources makes them.
    if (header[4] != 0 && offset >= kDropFilesSize && offset <= size) {
      size_t count = (size - offset) / 2;
      const uint8_t* u = p + offset;
      auto unit = [&](size_t i) {
        char16_t c;
        std::memcpy(&c, u + 2 * i, 2);
        return c;
      };
      size_t i = 0;
      while (i < count) {
        if (unit(i) == 0) {
          ok = true;  // the list's terminator
          break;
        }
        String name;
        while (i < count && unit(i) != 0) name.push_back(unit(i++));
        if (i == count) break;  // a name without its terminator
        ++i;
        names.push_back(std::move(name));
      }
    }
  }
  GlobalUnlock(drop);
  if (!ok) names.clear();
  return ok;
}

}  // namespace

uint32_t DragQueryFileW(HDROP drop, uint32_t file, char16_t* buffer, uint32_t size) {
  std::vector<String> names;
  if (!ParseFileDrop(drop, names)) return 0;
  if (file == 0xFFFFFFFFu) return uint32_t(names.size());
  if (file >= names.size()) return 0;
  const String& n = names[file];
  if (!buffer) return uint32_t(n.size());
  if (size == 0) return 0;
  size_t copied = std::min<size_t>(n.size(), size - 1);
  std::memcpy(buffer, n.data(), 2 * copied);
  buffer[copied] = 0;
  return uint32_t(copied);
}

void DragFinish(HDROP drop) { GlobalFree(drop); }

}  // namespace qw

// SPDX-License-Identifier: MIT
// Reference counting, OLE initialisation, the registered drop targets,
// storage mediums and dropped-file lists.
#include "qw/platform/ole.h"

#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "global_memory.h"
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

// The names of a CF_HDROP block as (first unit, length) in its wide
// list, checked against its size; false for a block that is not a
// well-formed wide list. `units` := the list's first unit.
bool ParseFileDrop(const uint8_t* p, size_t size, std::vector<std::pair<size_t, size_t>>& names,
                   const uint8_t*& units) {
  names.clear();
  uint32_t header[5];
  if (size < kDropFilesSize) return false;
  std::memcpy(header, p, sizeof header);
  const size_t offset = header[0];
  // Narrow names are the ANSI code page's; none of our sources makes them.
  if (header[4] == 0 || offset < kDropFilesSize || offset > size) return false;
  const size_t count = (size - offset) / 2;
  units = p + offset;
  auto unit = [&](size_t i) {
    char16_t c;
    std::memcpy(&c, units + 2 * i, 2);
    return c;
  };
  size_t i = 0;
  while (i < count) {
    if (unit(i) == 0) return true;  // the list's terminator
    const size_t from = i;
    while (i < count && unit(i) != 0) ++i;
    if (i == count) break;  // a name without its terminator
    names.emplace_back(from, i - from);
    ++i;
  }
  names.clear();
  return false;
}

String NameAt(const uint8_t* units, std::pair<size_t, size_t> name) {
  String s(name.second, u'\0');
  std::memcpy(s.data(), units + 2 * name.first, 2 * name.second);
  return s;
}

// The last block DragQueryFileW read, kept while no lock came between:
// a caller asking for every name in turn reads the list once.
struct FileDropMemo {
  HDROP drop = 0;
  uint64_t stamp = 0;
  bool ok = false;
  size_t offset = 0;  // of the wide list in the block
  std::vector<std::pair<size_t, size_t>> names;
};

}  // namespace

bool DropFileNames(HDROP drop, std::vector<String>& names) {
  names.clear();
  auto* p = static_cast<const uint8_t*>(GlobalLock(drop));
  if (!p) return false;
  std::vector<std::pair<size_t, size_t>> at;
  const uint8_t* units = nullptr;
  const bool ok = ParseFileDrop(p, GlobalSize(drop), at, units);
  if (ok) {
    names.reserve(at.size());
    for (const auto& n : at) names.push_back(NameAt(units, n));
  }
  GlobalUnlock(drop);
  return ok;
}

uint32_t DragQueryFileW(HDROP drop, uint32_t file, char16_t* buffer, uint32_t size) {
  static FileDropMemo memo;
  const bool same = memo.drop == drop && drop != 0 && memo.stamp == GlobalLockStamp(drop);
  auto* p = static_cast<const uint8_t*>(GlobalLock(drop));
  if (!p) return 0;
  if (!same) {
    const uint8_t* list = nullptr;
    memo.ok = ParseFileDrop(p, GlobalSize(drop), memo.names, list);
    memo.offset = memo.ok ? size_t(list - p) : 0;
    memo.drop = drop;
  }
  const uint8_t* units = p + memo.offset;
  memo.stamp = GlobalLockStamp(drop);
  uint32_t result = 0;
  if (!memo.ok) {
    result = 0;
  } else if (file == 0xFFFFFFFFu) {
    result = uint32_t(memo.names.size());
  } else if (file < memo.names.size()) {
    const auto [from, length] = memo.names[file];
    if (!buffer) {
      result = uint32_t(length);
    } else if (size > 0) {
      const size_t copied = std::min<size_t>(length, size - 1);
      std::memcpy(buffer, units + 2 * from, 2 * copied);
      buffer[copied] = 0;
      result = uint32_t(copied);
    }
  }
  GlobalUnlock(drop);
  return result;
}

void DragFinish(HDROP drop) { GlobalFree(drop); }

}  // namespace qw

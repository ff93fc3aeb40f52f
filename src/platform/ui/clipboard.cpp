// SPDX-License-Identifier: MIT
// Global memory blocks and the clipboard over the backend's store. Handles
// are never reused, so a stale one is refused instead of reaching another
// block.
#include "qw/platform/clipboard.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "global_memory.h"
#include "qw/platform/backend.h"
#include "qw/platform/codepage.h"

namespace qw {
namespace {

// The bytes are a std::string so that they move to and from the store
// without a copy: a clipboard text can be hundreds of megabytes.
struct Block {
  std::string bytes;
  uint32_t locks = 0;
  uint64_t stamp = 0;  // of the last lock: the bytes change only under one
};

uint64_t g_lock_stamps = 0;

struct Memory {
  std::map<HGLOBAL, Block> blocks;
  HGLOBAL next = 0x10;
};

Memory& Mem() {
  static Memory m;
  return m;
}

Block* Find(HGLOBAL h) {
  auto it = Mem().blocks.find(h);
  return it == Mem().blocks.end() ? nullptr : &it->second;
}

struct ClipboardState {
  bool open = false;
  HWND opener = 0;
  bool emptied = false;  // EmptyClipboard ran since this opening
  HWND owner = 0;
  // Blocks handed out by GetClipboardData; freed when the clipboard closes
  // or changes.
  std::vector<HGLOBAL> handed_out;
};

ClipboardState& Clip() {
  static ClipboardState s;
  return s;
}

void FreeHandedOut() {
  for (HGLOBAL h : Clip().handed_out) Mem().blocks.erase(h);
  Clip().handed_out.clear();
}

}  // namespace

HGLOBAL GlobalAlloc(uint32_t flags, size_t bytes) {
  (void)flags;  // every block is zero-filled and movable here
  Memory& m = Mem();
  Block b;
  try {
    b.bytes.assign(bytes, 0);
  } catch (const std::bad_alloc&) {
    return 0;
  } catch (const std::length_error&) {
    return 0;
  }
  HGLOBAL h = m.next;
  m.next += 4;
  m.blocks.emplace(h, std::move(b));
  return h;
}

void* GlobalLock(HGLOBAL h) {
  Block* b = Find(h);
  if (!b) return nullptr;
  if (b->locks < GMEM_LOCKCOUNT) ++b->locks;
  b->stamp = ++g_lock_stamps;
  // A zero-byte block still has an address that may be compared.
  return b->bytes.data();
}

bool GlobalUnlock(HGLOBAL h) {
  Block* b = Find(h);
  if (!b || b->locks == 0) return false;
  --b->locks;
  return b->locks > 0;
}

HGLOBAL GlobalFree(HGLOBAL h) { return Mem().blocks.erase(h) ? 0 : h; }

uint64_t GlobalLockStamp(HGLOBAL h) {
  Block* b = Find(h);
  return b ? b->stamp : 0;
}

size_t GlobalSize(HGLOBAL h) {
  Block* b = Find(h);
  return b ? b->bytes.size() : 0;
}

bool GlobalText(HGLOBAL h, uint32_t format, bool terminated, String& text) {
  text.clear();
  const void* p = GlobalLock(h);
  if (!p) return false;
  const size_t bytes = GlobalSize(h);
  if (format == CF_UNICODETEXT) {
    const size_t units = bytes / 2;
    const auto* b = static_cast<const unsigned char*>(p);
    size_t end = 0;
    if (reinterpret_cast<uintptr_t>(p) % alignof(char16_t) == 0) {
      const auto* u = static_cast<const char16_t*>(p);
      const char16_t* z = std::char_traits<char16_t>::find(u, units, u'\0');
      end = z ? size_t(z - u) : units;
    } else {
      while (end < units && (b[2 * end] | b[2 * end + 1]) != 0) ++end;
    }
    if (end < units || !terminated) {
      text.resize(end);
      std::memcpy(text.data(), b, end * 2);
    }
  } else {
    const char* b = static_cast<const char*>(p);
    const void* z = std::memchr(b, 0, bytes);
    if (z || !terminated)
      text = MultiByteToWide(932, 0, std::string_view(b, z ? size_t(static_cast<const char*>(z) - b) : bytes));
  }
  GlobalUnlock(h);
  return true;
}

uint32_t GlobalFlags(HGLOBAL h) {
  Block* b = Find(h);
  return b ? b->locks : GMEM_INVALID_HANDLE;
}

bool OpenClipboard(HWND hwnd) {
  ClipboardState& c = Clip();
  if (c.open && c.opener != hwnd) return false;
  c.open = true;
  c.opener = hwnd;
  c.emptied = false;
  return true;
}

bool CloseClipboard() {
  ClipboardState& c = Clip();
  if (!c.open) return false;
  c.open = false;
  c.opener = 0;
  c.emptied = false;
  FreeHandedOut();
  return true;
}

bool EmptyClipboard() {
  ClipboardState& c = Clip();
  if (!c.open) return false;
  FreeHandedOut();
  CurrentBackend().Clipboard().Clear();
  c.emptied = true;
  c.owner = c.opener;
  return true;
}

HGLOBAL SetClipboardData(uint32_t format, HGLOBAL h) {
  ClipboardState& c = Clip();
  Block* b = Find(h);
  if (!c.open || !c.emptied || !b || format == 0) return 0;
  CurrentBackend().Clipboard().SetData(format, std::move(b->bytes));
  Mem().blocks.erase(h);
  return h;
}

HGLOBAL GetClipboardData(uint32_t format) {
  ClipboardState& c = Clip();
  if (!c.open) return 0;
  std::string bytes;
  if (!CurrentBackend().Clipboard().GetData(format, bytes)) return 0;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 0);
  if (h == 0) return 0;
  Find(h)->bytes = std::move(bytes);
  c.handed_out.push_back(h);
  return h;
}

bool IsClipboardFormatAvailable(uint32_t format) { return CurrentBackend().Clipboard().HasFormat(format); }

int32_t GetPriorityClipboardFormat(const uint32_t* formats, int32_t count) {
  IClipboardStore& store = CurrentBackend().Clipboard();
  for (int32_t i = 0; formats && i < count; ++i)
    if (store.HasFormat(formats[i])) return int32_t(formats[i]);
  // Empty, or only formats not asked for: the store cannot list its
  // formats, so the two known text formats stand for "anything".
  return store.HasFormat(CF_TEXT) || store.HasFormat(CF_UNICODETEXT) ? -1 : 0;
}

HWND GetClipboardOwner() { return Clip().owner; }
HWND GetOpenClipboardWindow() { return Clip().open ? Clip().opener : 0; }

}  // namespace qw

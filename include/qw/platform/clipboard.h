// SPDX-License-Identifier: MIT
// The clipboard and global memory blocks, named and numbered as in Win32,
// over the backend's clipboard store. A block handed to SetClipboardData
// belongs to the clipboard from then on; a handle from GetClipboardData is
// the clipboard's and stays valid until the clipboard next changes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qw/platform/export.h"
#include "qw/platform/types.h"

namespace qw {

using HGLOBAL = uintptr_t;  // 0 is "no block"

constexpr uint32_t CF_TEXT = 1, CF_UNICODETEXT = 13;

constexpr uint32_t GMEM_FIXED = 0x0000, GMEM_MOVEABLE = 0x0002, GMEM_ZEROINIT = 0x0040;
constexpr uint32_t GMEM_DDESHARE = 0x2000, GMEM_SHARE = 0x2000;
constexpr uint32_t GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
// GlobalFlags of a handle that names no block.
constexpr uint32_t GMEM_INVALID_HANDLE = 0x8000;
// The lock count in the low byte of GlobalFlags.
constexpr uint32_t GMEM_LOCKCOUNT = 0x00FF;

// ---- global memory ----
// A block of `bytes` bytes (zero-filled with GMEM_ZEROINIT; 0 bytes is a
// valid empty block); 0 when it cannot be had.
QW_API HGLOBAL GlobalAlloc(uint32_t flags, size_t bytes);
// Its memory, counting one lock more; null for an invalid handle.
QW_API void* GlobalLock(HGLOBAL h);
// One lock less; false once no lock is left (or for an invalid handle).
QW_API bool GlobalUnlock(HGLOBAL h);
// 0 on success, the handle back when it names no block.
QW_API HGLOBAL GlobalFree(HGLOBAL h);
// Its size in bytes; 0 for an invalid handle.
QW_API size_t GlobalSize(HGLOBAL h);
// The lock count, or GMEM_INVALID_HANDLE.
QW_API uint32_t GlobalFlags(HGLOBAL h);
// The text a block holds as CF_UNICODETEXT (whole UTF-16 units) or CF_TEXT
// (code page 932): up to its terminator and never past the block. A block
// without a terminator reads whole, or as nothing when `terminated` asks
// for one. False, with `text` empty, when the handle names no block.
QW_API bool GlobalText(HGLOBAL h, uint32_t format, bool terminated, String& text);

// ---- clipboard ----
// One owner at a time: false while another window holds it open (the same
// window may open it again). hwnd 0 opens it for the task.
QW_API bool OpenClipboard(HWND hwnd);
QW_API bool CloseClipboard();
// Drops every format; the opener becomes the owner. Only while open.
QW_API bool EmptyClipboard();
// Puts the block on the clipboard under `format` (only while open and
// after EmptyClipboard by this opener); the block is the clipboard's from
// then on. Returns the handle, 0 on failure (the block stays the caller's).
QW_API HGLOBAL SetClipboardData(uint32_t format, HGLOBAL h);
// The data of `format` as a block, only while open; 0 when absent.
QW_API HGLOBAL GetClipboardData(uint32_t format);
QW_API bool IsClipboardFormatAvailable(uint32_t format);
// The first of `formats` the clipboard holds; 0 for an empty clipboard,
// -1 when it holds only other formats.
QW_API int32_t GetPriorityClipboardFormat(const uint32_t* formats, int32_t count);
// The window that emptied the clipboard last; 0 when none.
QW_API HWND GetClipboardOwner();
// The window holding it open; 0 when closed.
QW_API HWND GetOpenClipboardWindow();

}  // namespace qw

// SPDX-License-Identifier: MIT
// The text around the caret as an input method asks for it: a window
// answers WM_IME_REQUEST IMR_DOCUMENTFEED with a RECONVERTSTRING, and a
// backend turns that back into the text, the caret and the selection's
// other end.
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "qw/platform/imm.h"
#include "qw/platform/messages.h"
#include "qw/platform/window.h"

namespace qw {
namespace {

constexpr size_t kHeader = sizeof(RECONVERTSTRING);
constexpr size_t kUnit = sizeof(char16_t);

}  // namespace

LRESULT AnswerDocumentFeed(LPARAM lparam, const SurroundingText& s) {
  // A line too long for the structure's 32-bit sizes gives nothing.
  if (s.text.size() > (std::numeric_limits<uint32_t>::max() - kHeader) / kUnit - 1) return 0;
  const uint32_t n = uint32_t(s.text.size());
  const uint32_t need = uint32_t(kHeader + (size_t(n) + 1) * kUnit);
  if (lparam == 0) return LRESULT(need);
  auto* rs = reinterpret_cast<RECONVERTSTRING*>(lparam);
  if (rs->dwSize < need) return 0;
  const uint32_t cursor = uint32_t(std::clamp(s.cursor, 0, int32_t(n)));
  const uint32_t anchor = uint32_t(std::clamp(s.anchor, 0, int32_t(n)));
  const uint32_t lo = std::min(cursor, anchor), hi = std::max(cursor, anchor);
  RECONVERTSTRING h;
  h.dwSize = need;
  h.dwStrLen = n;
  h.dwStrOffset = uint32_t(kHeader);
  h.dwCompStrLen = hi - lo;
  h.dwCompStrOffset = lo * uint32_t(kUnit);
  h.dwTargetStrLen = 0;
  h.dwTargetStrOffset = cursor * uint32_t(kUnit);
  auto* bytes = reinterpret_cast<unsigned char*>(rs);
  std::memcpy(bytes, &h, kHeader);
  std::memcpy(bytes + kHeader, s.text.data(), size_t(n) * kUnit);
  std::memset(bytes + kHeader + size_t(n) * kUnit, 0, kUnit);
  return LRESULT(need);
}

bool RequestSurroundingText(HWND hwnd, SurroundingText& out) {
  if (!hwnd) return false;
  const LRESULT need = SendMessage(hwnd, WM_IME_REQUEST, IMR_DOCUMENTFEED, 0);
  if (need < LRESULT(kHeader) || need > LRESULT(std::numeric_limits<uint32_t>::max())) return false;
  // Whole header-sized words, so that the header is aligned.
  std::vector<RECONVERTSTRING> buf((size_t(need) + kHeader - 1) / kHeader);
  buf[0].dwSize = uint32_t(buf.size() * kHeader);
  if (SendMessage(hwnd, WM_IME_REQUEST, IMR_DOCUMENTFEED, LPARAM(buf.data())) <= 0) return false;
  // Everything the answer says is checked against the buffer before use.
  const RECONVERTSTRING h = buf[0];
  const size_t size = buf.size() * kHeader;
  if (h.dwStrOffset < kHeader || h.dwStrOffset % kUnit != 0 || h.dwStrOffset > size ||
      size_t(h.dwStrLen) > (size - h.dwStrOffset) / kUnit)
    return false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(buf.data());
  SurroundingText s;
  s.text.resize(h.dwStrLen);
  std::memcpy(s.text.data(), bytes + h.dwStrOffset, size_t(h.dwStrLen) * kUnit);
  const auto unit = [&](uint32_t offset) { return int32_t(std::min<uint32_t>(offset / kUnit, h.dwStrLen)); };
  s.cursor = unit(h.dwTargetStrOffset);
  s.anchor = s.cursor;
  if (h.dwCompStrLen > 0) {
    const int32_t lo = unit(h.dwCompStrOffset);
    const int32_t hi = int32_t(std::min<uint64_t>(uint64_t(lo) + h.dwCompStrLen, h.dwStrLen));
    s.anchor = s.cursor == lo ? hi : lo;
  }
  out = std::move(s);
  return true;
}

}  // namespace qw

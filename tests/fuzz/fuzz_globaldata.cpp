// SPDX-License-Identifier: MIT
// The readers of data handed over in global memory, on arbitrary blocks:
// GlobalText as the clipboard and drops read text (both formats, with and
// without a terminator asked), DragQueryFileW and HandleToFileNames as a
// file drop is read, and GetClipboardText over the clipboard. Each reads
// no byte past the block (the block is its exact size), text stops at the
// first terminator, and a well-formed file list made again from the names
// read gives the same names.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "qw/OLE_DDctrls.h"
#include "qw/QWEditsub.h"
#include "qw/platform/clipboard.h"
#include "qw/platform/codepage.h"
#include "qw/platform/headless.h"
#include "qw/platform/ole.h"

namespace qw {
namespace {

HGLOBAL BlockOf(const uint8_t* p, size_t n) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, n);
  QW_FUZZ_REQUIRE(h != 0);
  if (n) std::memcpy(GlobalLock(h), p, n), GlobalUnlock(h);
  return h;
}

void CheckText(const uint8_t* p, size_t n) {
  const HGLOBAL h = BlockOf(p, n);
  const String units = fuzz::UnitsOf(p, n);
  const std::u16string_view upTo = fuzz::UpToNul(units);
  const bool unitTerminated = upTo.size() < units.size();
  for (bool terminated : {false, true}) {
    String text;
    QW_FUZZ_REQUIRE(GlobalText(h, CF_UNICODETEXT, terminated, text));
    QW_FUZZ_REQUIRE(text == (terminated && !unitTerminated ? std::u16string_view() : upTo));

    const void* z = std::memchr(p, 0, n);
    const size_t len = z ? size_t(static_cast<const uint8_t*>(z) - p) : n;
    QW_FUZZ_REQUIRE(GlobalText(h, CF_TEXT, terminated, text));
    const String expected =
        terminated && !z ? String() : MultiByteToWide(932, 0, std::string_view(reinterpret_cast<const char*>(p), len));
    QW_FUZZ_REQUIRE(text == expected);
  }
  GlobalFree(h);
  String none;
  QW_FUZZ_REQUIRE(!GlobalText(h, CF_UNICODETEXT, false, none) && none.empty());
}

void CheckFileDrop(const uint8_t* p, size_t n) {
  const HDROP drop = BlockOf(p, n);
  const uint32_t count = DragQueryFileW(drop, 0xFFFFFFFFu, nullptr, 0);
  std::vector<String> names;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t len = DragQueryFileW(drop, i, nullptr, 0);
    QW_FUZZ_REQUIRE(len <= n / 2);
    String name(size_t(len) + 1, u'\0');
    QW_FUZZ_REQUIRE(DragQueryFileW(drop, i, name.data(), len + 1) == len);
    QW_FUZZ_REQUIRE(name[len] == 0);
    name.resize(len);
    QW_FUZZ_REQUIRE(name.find(u'\0') == String::npos);
    // A short buffer gets the start of the name and a terminator.
    if (len > 0) {
      String part(len, u'x');
      QW_FUZZ_REQUIRE(DragQueryFileW(drop, i, part.data(), len) == len - 1);
      QW_FUZZ_REQUIRE(part[len - 1] == 0 && part.compare(0, len - 1, name, 0, len - 1) == 0);
    }
    names.push_back(std::move(name));
  }
  QW_FUZZ_REQUIRE(DragQueryFileW(drop, count, nullptr, 0) == 0);

  TStringList list;
  HandleToFileNames(drop, list);
  QW_FUZZ_REQUIRE(list.Count() == int32_t(names.size()));
  for (size_t i = 0; i < names.size(); ++i) QW_FUZZ_REQUIRE(list.Get(int32_t(i)) == names[i]);
  DragFinish(drop);

  // An empty name ends a list, so a list of names read is remade only
  // when none is empty.
  bool anyEmpty = false;
  for (const String& s : names) anyEmpty = anyEmpty || s.empty();
  if (!anyEmpty) {
    const HDROP again = MakeFileDrop(names);
    QW_FUZZ_REQUIRE(again != 0);
    QW_FUZZ_REQUIRE(DragQueryFileW(again, 0xFFFFFFFFu, nullptr, 0) == count);
    for (uint32_t i = 0; i < count; ++i) {
      String name(names[i].size() + 1, u'\0');
      name.resize(DragQueryFileW(again, i, name.data(), uint32_t(name.size())));
      QW_FUZZ_REQUIRE(name == names[i]);
    }
    DragFinish(again);
  }
}

void CheckClipboard(const uint8_t* p, size_t n, uint32_t format) {
  QW_FUZZ_REQUIRE(OpenClipboard(0));
  QW_FUZZ_REQUIRE(EmptyClipboard());
  const HGLOBAL h = BlockOf(p, n);
  if (SetClipboardData(format, h) == 0) GlobalFree(h);
  QW_FUZZ_REQUIRE(CloseClipboard());
  const String text = GetClipboardText(0);
  QW_FUZZ_REQUIRE(text.find(u'\0') == String::npos);
  // Every break comes out as CR LF.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r') QW_FUZZ_REQUIRE(i + 1 < text.size() && text[i + 1] == u'\n');
    if (text[i] == u'\n') QW_FUZZ_REQUIRE(i > 0 && text[i - 1] == u'\r');
  }
}

}  // namespace
}  // namespace qw

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qw;
  static HeadlessBackend* backend = [] {
    auto* b = new HeadlessBackend();
    SetBackend(b);
    return b;
  }();
  (void)backend;
  if (size == 0 || size > (1u << 16)) return 0;
  const uint8_t* p = data + 1;
  const size_t n = size - 1;
  switch (data[0] & 3) {
    case 0: CheckText(p, n); break;
    case 1: CheckFileDrop(p, n); break;
    case 2: CheckClipboard(p, n, CF_UNICODETEXT); break;
    case 3: CheckClipboard(p, n, CF_TEXT); break;
  }
  return 0;
}

// SPDX-License-Identifier: MIT
// Global memory handles and the clipboard's opening rules over the
// headless store: stale and foreign handles are refused, not followed.
#include <gtest/gtest.h>

#include <cstring>

#include "qw/platform/clipboard.h"
#include "ui_robot.h"

namespace qw::test {
namespace {

// Follows single handles through the emulated global-memory and clipboard calls. The first test
// allocates, locks, unlocks and frees one block, then uses the dead handle again. The second walks
// the clipboard's required order of open, empty, set and close, then reopens it to read the data
// back. In both, a handle whose memory is gone or now belongs to the clipboard reads as
// GMEM_INVALID_HANDLE.
TEST(GlobalMemory, LocksSizesAndStaleHandles) {
  UiRobot robot;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 6);
  ASSERT_NE(h, 0u);
  EXPECT_EQ(GlobalSize(h), 6u);
  auto* p = static_cast<unsigned char*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[5], 0);
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 1u);
  // Releasing the last lock and having none to release both return false, so the result alone does
  // not tell them apart.
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_FALSE(GlobalUnlock(h)) << "nothing left to unlock";
  EXPECT_EQ(GlobalFree(h), 0u);
  // Freed, and never handed out again.
  EXPECT_EQ(GlobalFlags(h), GMEM_INVALID_HANDLE);
  EXPECT_EQ(GlobalLock(h), nullptr);
  EXPECT_EQ(GlobalSize(h), 0u);
  EXPECT_EQ(GlobalFree(h), h);
  EXPECT_NE(GlobalAlloc(GMEM_MOVEABLE, 6), h);
  EXPECT_EQ(GlobalFlags(0), GMEM_INVALID_HANDLE);
}

TEST(Clipboard, OneOpenerAndDataOnlyAfterEmptying) {
  UiRobot robot;
  const HWND a = 0x100, b = 0x200;
  HGLOBAL h = GlobalAlloc(GHND, 4);
  std::memcpy(GlobalLock(h), "x\0\0\0", 4);
  GlobalUnlock(h);

  EXPECT_FALSE(EmptyClipboard()) << "not open";
  ASSERT_TRUE(OpenClipboard(a));
  EXPECT_FALSE(OpenClipboard(b));
  // Opening is not enough to store data. The refused call leaves h with the caller, which is why
  // the same handle can be set after emptying.
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, h), 0u) << "not emptied by this opener";
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_EQ(GetClipboardOwner(), a);
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, h), h);
  EXPECT_EQ(GlobalFlags(h), GMEM_INVALID_HANDLE) << "the clipboard's now";
  EXPECT_TRUE(CloseClipboard());

  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  const uint32_t order[] = {CF_UNICODETEXT, CF_TEXT};
  EXPECT_EQ(GetPriorityClipboardFormat(order + 1, 1), -1);
  EXPECT_EQ(GetPriorityClipboardFormat(order, 2), int32_t(CF_UNICODETEXT));
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), 0u) << "closed";
  ASSERT_TRUE(OpenClipboard(b));
  HGLOBAL got = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(got, 0u);
  EXPECT_EQ(GlobalSize(got), 4u);
  EXPECT_EQ(std::memcmp(GlobalLock(got), "x\0\0\0", 4), 0);
  // No CF_TEXT is made from the stored CF_UNICODETEXT, unlike on Windows.
  EXPECT_EQ(GetClipboardData(CF_TEXT), 0u);
  CloseClipboard();
  EXPECT_EQ(GlobalFlags(got), GMEM_INVALID_HANDLE) << "handed-out data goes with the closing";
  EXPECT_FALSE(CloseClipboard());
}

}  // namespace
}  // namespace qw::test

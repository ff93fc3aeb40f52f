// SPDX-License-Identifier: MIT
// What the window system keeps per window, and the helpers its topic
// files share. Private to src/platform/ui.
#pragma once

#include <map>
#include <optional>

#include "qw/platform/ui.h"

namespace qw {

struct ScrollBarData {
  int32_t min = 0, max = 100;
  uint32_t page = 0;
  int32_t pos = 0, track = 0;
  bool visible = false;
  uint32_t disabled = ESB_ENABLE_BOTH;
};

struct WindowData {
  uint32_t style = 0, ex_style = 0;
  uint32_t class_style = 0;  // CS_* of the window class
  PixelBuffer surface;       // client pixels
  DisplayList list;
  bool record = false;
  TRegion update;  // client coordinates
  bool erase = false;
  std::optional<TRegion> window_rgn;          // window coordinates
  std::optional<TRegion> paint_region;        // set during WM_PAINT
  ScrollBarData bars[2];                      // SB_HORZ, SB_VERT
  bool dirty = true;                          // changed since last presented
  TRect changed;                              // bounds of the client pixels drawn since then
  const IWindowHost* presented_to = nullptr;  // the host of the last frame
};

// The window system's view of TWinControl's private parts.
struct WindowSystem {
  static std::map<HWND, TWinControl*>& Registry();
  static WindowData* Data(HWND hwnd);
  static int32_t Border(const WindowData& d);
  static TSize ClientSize(const TWinControl& c, const WindowData& d);
  // Re-fits the surface to the client size; sends WM_SIZE when it changed
  // (or always, with `force`).
  static void Relayout(TWinControl& c, bool force);
  // Applies the window region and the paint region to the canvas.
  static void ApplyLimit(TWinControl& c);
  static void MarkDirty(HWND hwnd);
  // A canvas drew on the window, changing at most `touched`.
  static void MarkDrawn(HWND hwnd, const TRect& touched);
  static void Present(HWND hwnd);
  static void ForgetMessages(HWND hwnd);
  // Forgets the focus without telling any window.
  static void DropFocus();
};

inline LPARAM MakeLParam(int32_t lo, int32_t hi) {
  return LPARAM(uint32_t(uint16_t(lo)) | (uint32_t(uint16_t(hi)) << 16));
}

}  // namespace qw

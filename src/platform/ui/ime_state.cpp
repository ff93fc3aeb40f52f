// SPDX-License-Identifier: MIT
// The per-window input method state.
#include "qw/platform/ime.h"

#include <map>

#include "composition_window.h"
#include "qw/platform/window.h"

namespace qw {
namespace {
std::map<HWND, TPoint>& Points() {
  static std::map<HWND, TPoint> points;
  return points;
}
}  // namespace

bool SetCompositionPoint(HWND hwnd, TPoint client) {
  if (!IsWindow(hwnd)) return false;
  auto [it, added] = Points().try_emplace(hwnd, client);
  if (added || it->second != client) {
    it->second = client;
    CompositionWindowChanged();  // it follows the caret
  }
  return true;
}

bool GetCompositionPoint(HWND hwnd, TPoint& client) {
  auto it = Points().find(hwnd);
  if (it == Points().end()) return false;
  if (!IsWindow(hwnd)) {
    Points().erase(it);  // a window that went
    return false;
  }
  client = it->second;
  return true;
}

}  // namespace qw

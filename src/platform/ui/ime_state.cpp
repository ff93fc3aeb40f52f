// SPDX-License-Identifier: MIT
// The per-window input method state.
#include "qw/platform/ime.h"

#include <map>

#include "composition_window.h"
#include "qw/platform/window.h"

namespace qw {
namespace {
// Remembers for each window where its composition goes and the text shown as its tail. Setters
// refuse a handle that is not a window, and call CompositionWindowChanged only when the value
// differs. Nothing is removed when a window closes; the getters drop its entry when they next meet
// it.
std::map<HWND, TPoint>& Points() {
  static std::map<HWND, TPoint> points;
  return points;
}
std::map<HWND, String>& Tails() {
  static std::map<HWND, String> tails;
  return tails;
}
}  // namespace

bool SetCompositionTail(HWND hwnd, const String& tail) {
  if (!IsWindow(hwnd)) return false;
  // Creates an empty entry if there was none, so clearing an absent tail counts as no change; the
  // entry is erased again below.
  String& t = Tails()[hwnd];
  if (t != tail) {
    t = tail;
    CompositionWindowChanged();
  }
  if (t.empty()) Tails().erase(hwnd);
  return true;
}

String GetCompositionTail(HWND hwnd) {
  auto it = Tails().find(hwnd);
  if (it == Tails().end()) return String();
  if (!IsWindow(hwnd)) {
    Tails().erase(it);
    return String();
  }
  return it->second;
}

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

// SPDX-License-Identifier: MIT
// Mouse events of the platform controls: buttons, shift states, the event
// signatures, the popup menu, and the IME mode a control asks for when it
// gets the focus.
#pragma once

#include <functional>

#include "qw/platform/classes.h"
#include "qw/platform/export.h"

namespace qw {

constexpr uint32_t WM_MOUSEACTIVATE = 0x0021;
constexpr uint32_t WM_CONTEXTMENU = 0x007B;
constexpr int32_t HTCLIENT = 1;
constexpr LRESULT MA_ACTIVATE = 1, MA_ACTIVATEANDEAT = 2, MA_NOACTIVATE = 3, MA_NOACTIVATEANDEAT = 4;

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };
enum TMouseActivate : uint8_t { maDefault, maActivate, maActivateAndEat, maNoActivate, maNoActivateAndEat };

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int32_t X, int32_t Y)>;
// MousePos in client coordinates, (-1, -1) for the keyboard's menu key.
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;
using TMouseActivateEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X,
                                               int32_t Y, int32_t HitTest, TMouseActivate& MouseActivate)>;

// The IME state a control asks for when it gets the focus.
enum TImeMode : uint8_t {
  imDisable,
  imClose,
  imOpen,
  imDontCare,
  imSAlpha,
  imAlpha,
  imHira,
  imSKata,
  imKata,
  imChinese,
  imSHanguel,
  imHanguel
};

// A popup menu. Headless, popping up records where and raises OnPopup;
// a backend with real menus shows it there.
class QW_API TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* AOwner = nullptr) : TComponent(AOwner) {}
  // X, Y in screen coordinates.
  virtual void Popup(int32_t X, int32_t Y);
  TNotifyEvent OnPopup;
  int32_t PopupCount() const { return popups_; }
  TPoint LastPopupPoint() const { return last_; }

 private:
  int32_t popups_ = 0;
  TPoint last_;
};

// The mouse's last position in screen coordinates, as the input edge
// reported it (false before any mouse input).
QW_API bool GetCursorPos(TPoint& p);
// Screen coordinates to client coordinates of `hwnd`, in place.
QW_API bool ScreenToClient(HWND hwnd, TPoint& p);
QW_API void SetCursorScreenPos(TPoint p);

// The shift state of a mouse message's MK_* word, plus the Alt key as the
// keyboard state has it.
QW_API TShiftState KeysToShiftState(uint32_t keys);

}  // namespace qw

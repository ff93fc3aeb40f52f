// The control's message table: message number to handler.
#include <iterator>

#include "qw/QWEdit.h"

namespace qw {

void TQWEdit::RegisterMessageHandlers() {
  using Handler = void (TQWEdit::*)(TMessage&);
  struct Entry {
    uint32_t msg;
    Handler handler;
  };
  static const Entry kTable[] = {
      {WM_CREATE, &TQWEdit::WMCREATE},
      {WM_DESTROY, &TQWEdit::WMDestroy},
      {WM_SIZE, &TQWEdit::WMSIZE},
      {WM_VSCROLL, &TQWEdit::WMVSCROLL},
      {WM_HSCROLL, &TQWEdit::WMHSCROLL},
      {WM_MOUSEWHEEL, &TQWEdit::WMMOUSEWHEEL},
      {WM_SETFOCUS, &TQWEdit::WMSETFOCUS},
      {WM_KILLFOCUS, &TQWEdit::WMKILLFOCUS},
      {WM_ERASEBKGND, &TQWEdit::WMEraseBkgnd},
      {WM_GETDLGCODE, &TQWEdit::WMGetDlgCode},
      {CM_FONTCHANGED, &TQWEdit::CMFontChanged},
      {CM_COLORCHANGED, &TQWEdit::CMColorChanged},
  };
  for (const Entry& e : kTable) {
    Handler h = e.handler;
    SetMessageHandler(e.msg, [this, h](TMessage& m) { (this->*h)(m); });
  }
}

}  // namespace qw

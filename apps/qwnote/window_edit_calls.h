// The control's editing and search methods as the window calls them. The
// control gains them one by one; each call compiles either way and
// answers false while the control has no such method, so a menu item
// can say what is missing instead of doing nothing.
#pragma once

#include "qw/QWEdit.h"

namespace qwnote::calls {

#define QWNOTE_EDIT_CALL(name, expr)        \
  template <class E = qw::TQWEdit>          \
  bool name(E& e) {                         \
    if constexpr (requires { expr; }) {     \
      expr;                                 \
      return true;                          \
    } else {                                \
      return false;                         \
    }                                       \
  }

QWNOTE_EDIT_CALL(Undo, e.Undo())
QWNOTE_EDIT_CALL(Redo, e.Redo())
QWNOTE_EDIT_CALL(Cut, e.Cut())
QWNOTE_EDIT_CALL(Copy, e.CopyToClipboard())
QWNOTE_EDIT_CALL(Paste, e.Paste())
QWNOTE_EDIT_CALL(SelectAll, e.SelectAll())
#undef QWNOTE_EDIT_CALL

template <class E = qw::TQWEdit>
bool FindFirst(E& e, const qw::String& what) {
  if constexpr (requires { e.FindInit(what); e.FindStart(); }) {
    e.FindInit(what);
    e.FindStart();
    return true;
  } else {
    return false;
  }
}

template <class E = qw::TQWEdit>
bool FindAgain(E& e, bool down) {
  if constexpr (requires { e.FindDown(); e.FindUP(); }) {
    if (down) e.FindDown();
    else e.FindUP();
    return true;
  } else {
    return false;
  }
}

// Replaces every occurrence from the top, without asking each time.
template <class E = qw::TQWEdit>
bool ReplaceAll(E& e, const qw::String& what, const qw::String& with) {
  if constexpr (requires { e.FindChange(what, with, true, false, true); }) {
    e.FindChange(what, with, true, false, true);
    return true;
  } else {
    return false;
  }
}

}  // namespace qwnote::calls

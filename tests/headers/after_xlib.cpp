// The public headers after X11's, whose macros name events (FocusIn,
// FocusOut, KeyPress, …), as a program that talks to X itself has them.
#include <X11/Xlib.h>

#include "qw/MS_IME.h"
#include "qw/OLE_DDctrls.h"
#include "qw/QWEdit.h"
#include "qw/QWEditsub.h"
#include "qw/QWStrings.h"

// X11's macros are back after the headers.
static_assert(FocusIn == 9 && KeyPress == 2);

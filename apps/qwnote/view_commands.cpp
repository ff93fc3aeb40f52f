// SPDX-License-Identifier: MIT
// Focus, caret moves, scrolling and messages for qwnote scripts:
//
//   focus | blur
//   right [word] [select] | left [word] [select]
//   up | down | home | end | top | bottom | pageup | pagedown | wordsel
//   vscroll CODE [POS]         SB_ name without its prefix; prints the rows moved
//   hscroll CODE [POS]
//   wheel DELTA
//   send NAME|NUMBER WPARAM LPARAM   prints the result; names may be registered ones;
//                              WPARAM/LPARAM: a number, text:TEXT, buf:N or out
//   print caretpix             the system caret: x y shown|hidden, or none
//   print scrollbars           both bars: shown|hidden min max pos arrows
#include "view_commands.h"

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string_view>
#include <vector>

#include "qw/platform/backend.h"
#include "qw/platform/window.h"
#include "textio.h"

namespace qwnote {
namespace {

using qw::TQWEdit;

bool ToNumber(const std::string& s, long long& v) {
  try {
    size_t used = 0;
    v = std::stoll(s, &used, 0);  // decimal, 0x… hexadecimal
    return used == s.size();
  } catch (...) {
    return false;
  }
}

struct Named {
  const char* name;
  uint32_t value;
};

const Named kScrollCodes[] = {
    {"LINEUP", qw::SB_LINEUP},
    {"LINELEFT", qw::SB_LINELEFT},
    {"LINEDOWN", qw::SB_LINEDOWN},
    {"LINERIGHT", qw::SB_LINERIGHT},
    {"PAGEUP", qw::SB_PAGEUP},
    {"PAGELEFT", qw::SB_PAGELEFT},
    {"PAGEDOWN", qw::SB_PAGEDOWN},
    {"PAGERIGHT", qw::SB_PAGERIGHT},
    {"THUMBPOSITION", qw::SB_THUMBPOSITION},
    {"THUMBTRACK", qw::SB_THUMBTRACK},
    {"TOP", qw::SB_TOP},
    {"LEFT", qw::SB_LEFT},
    {"BOTTOM", qw::SB_BOTTOM},
    {"RIGHT", qw::SB_RIGHT},
    {"ENDSCROLL", qw::SB_ENDSCROLL},
};

const Named kMessages[] = {
    {"WM_SETFOCUS", qw::WM_SETFOCUS},
    {"WM_KILLFOCUS", qw::WM_KILLFOCUS},
    {"WM_GETTEXTLENGTH", qw::WM_GETTEXTLENGTH},
    {"WM_KEYDOWN", qw::WM_KEYDOWN},
    {"WM_KEYUP", qw::WM_KEYUP},
    {"WM_CHAR", qw::WM_CHAR},
    {"WM_HSCROLL", qw::WM_HSCROLL},
    {"WM_VSCROLL", qw::WM_VSCROLL},
    {"WM_MOUSEWHEEL", qw::WM_MOUSEWHEEL},
    {"WM_XBUTTONDOWN", qw::WM_XBUTTONDOWN},
    {"WM_LBUTTONDOWN", qw::WM_LBUTTONDOWN},
    {"WM_LBUTTONUP", qw::WM_LBUTTONUP},
    {"WM_MOUSEMOVE", qw::WM_MOUSEMOVE},
    {"WM_COPY", qw::WM_COPY},
    {"WM_CUT", qw::WM_CUT},
    {"WM_PASTE", qw::WM_PASTE},
    {"WM_CLEAR", qw::WM_CLEAR},
    {"EM_GETSEL", qw::EM_GETSEL},
    {"EM_SETSEL", qw::EM_SETSEL},
    {"EM_GETLINECOUNT", qw::EM_GETLINECOUNT},
    {"EM_LINELENGTH", qw::EM_LINELENGTH},
    {"EM_GETFIRSTVISIBLELINE", qw::EM_GETFIRSTVISIBLELINE},
    {"WM_SYSKEYDOWN", qw::WM_SYSKEYDOWN},
    {"WM_SYSCHAR", qw::WM_SYSCHAR},
    {"WM_SETTEXT", qw::WM_SETTEXT},
    {"WM_GETTEXT", qw::WM_GETTEXT},
    {"WM_UNDO", qw::WM_UNDO},
    {"EM_UNDO", qw::EM_UNDO},
    {"EM_CANUNDO", qw::EM_CANUNDO},
    {"EM_REPLACESEL", qw::EM_REPLACESEL},
    {"EM_GETLINE", qw::EM_GETLINE},
};

// A WPARAM or LPARAM of `send`: a number, or what a pointer argument points
// to, printed after the call: text:TEXT (a NUL-terminated UTF-16 string,
// escapes as in insert), buf:N (N units, the first holding N, as WM_GETTEXT
// and EM_GETLINE take them: printed as `buffer TEXT` up to the terminator or
// N units) and out (a 32-bit value: `out VALUE`).
struct SendArg {
  qw::String text;
  std::vector<char16_t> buf;
  uint32_t value = 0;
  enum Kind { kNumber, kText, kBuffer, kOut } kind = kNumber;
  long long number = 0;

  bool Parse(const std::string& s) {
    if (s.rfind("text:", 0) == 0) {
      kind = kText;
      text = FromUtf8(Unescape(s.substr(5)));
      return true;
    }
    if (s.rfind("buf:", 0) == 0) {
      long long n = 0;
      if (!ToNumber(s.substr(4), n) || n < 0 || n > 65535) return false;
      kind = kBuffer;
      buf.assign(size_t(n) + 1, u'\0');  // one unit more, always a terminator
      if (n > 0) buf[0] = char16_t(n);
      return true;
    }
    if (s == "out") return kind = kOut, true;
    return ToNumber(s, number);
  }
  intptr_t Value() {
    switch (kind) {
      case kText: return reinterpret_cast<intptr_t>(text.c_str());
      case kBuffer: return reinterpret_cast<intptr_t>(buf.data());
      case kOut: return reinterpret_cast<intptr_t>(&value);
      case kNumber: break;
    }
    return intptr_t(number);
  }
  void Print(std::ostream& out) const {
    if (kind == kBuffer) {
      std::u16string_view v(buf.data(), buf.size() - 1);
      out << "buffer " << Escape(ToUtf8(qw::String(v.substr(0, std::min(v.size(), v.find(u'\0')))))) << "\n";
    } else if (kind == kOut) {
      out << "out " << value << "\n";
    }
  }
};

bool Lookup(const Named* table, size_t n, const std::string& name, uint32_t& v) {
  for (size_t i = 0; i < n; ++i)
    if (name == table[i].name) {
      v = table[i].value;
      return true;
    }
  return false;
}

void PrintBar(TQWEdit& e, int32_t bar, const char* name, std::ostream& out) {
  qw::ScrollBarView v;
  if (!qw::GetScrollBarView(e.Handle(), bar, v)) {
    out << name << " none\n";
    return;
  }
  const char* arrows = v.up_enabled && v.down_enabled ? "both" : v.up_enabled ? "up" : v.down_enabled ? "down" : "none";
  out << name << " " << (v.visible ? "shown" : "hidden") << " " << v.min << " " << v.max << " " << v.pos << " "
      << arrows << "\n";
}

}  // namespace

std::optional<ScriptStatus> RunViewCommand(TQWEdit& e, const std::vector<std::string>& w, const std::string& where,
                                           std::ostream& out, std::ostream& err) {
  const std::string& cmd = w[0];
  auto bad = [&](const std::string& why) {
    err << where << why << "\n";
    return ScriptStatus::kBadScript;
  };
  // Movement commands without arguments.
  auto plain = [&](auto&& fn) -> std::optional<ScriptStatus> {
    if (w.size() != 1) return bad("usage: " + cmd);
    fn();
    return ScriptStatus::kOk;
  };
  std::optional<ScriptStatus> r;
  // What a user does goes through the window system's input edge, as a
  // backend would report it.
  if (cmd == "focus") {
    r = plain([&] { qw::UserInput().FocusIn(e.Handle()); });
  } else if (cmd == "blur") {
    r = plain([&] { qw::UserInput().FocusOut(e.Handle()); });
  } else if (cmd == "right" || cmd == "left") {
    bool word = false, select = false;
    for (size_t i = 1; i < w.size(); ++i) {
      if (w[i] == "word")
        word = true;
      else if (w[i] == "select")
        select = true;
      else
        return bad("usage: " + cmd + " [word] [select]");
    }
    qw::TCurMoveMode mode = word ? qw::wordstep : qw::singlestep;
    if (cmd == "right")
      e.MoveRightCur(mode, select);
    else
      e.MoveLeftCur(mode, select);
    r = ScriptStatus::kOk;
  } else if (cmd == "up") {
    r = plain([&] { e.MoveUPDOWN(-1); });
  } else if (cmd == "down") {
    r = plain([&] { e.MoveUPDOWN(1); });
  } else if (cmd == "home") {
    r = plain([&] { e.MoveLinetop(); });
  } else if (cmd == "end") {
    r = plain([&] { e.MoveLineEnd(); });
  } else if (cmd == "top") {
    r = plain([&] { e.SetHome(); });
  } else if (cmd == "bottom") {
    r = plain([&] { e.SetEnd(); });
  } else if (cmd == "pageup") {
    r = plain([&] { e.MovePage(-1); });
  } else if (cmd == "pagedown") {
    r = plain([&] { e.MovePage(1); });
  } else if (cmd == "wordsel") {
    r = plain([&] { e.WordSel(); });
  } else if (cmd == "vscroll" || cmd == "hscroll") {
    uint32_t code = 0;
    long long pos = 0;
    if (w.size() < 2 || w.size() > 3) return bad("usage: " + cmd + " CODE [POS]");
    if (!Lookup(kScrollCodes, std::size(kScrollCodes), w[1], code)) return bad("unknown scroll code: " + w[1]);
    if (w.size() == 3 && (!ToNumber(w[2], pos) || pos < 0 || pos > 0xFFFF))
      return bad("scroll position must be 0 … 65535");
    uint32_t msg = cmd == "vscroll" ? qw::WM_VSCROLL : qw::WM_HSCROLL;
    qw::LRESULT moved = qw::SendMessage(e.Handle(), msg, qw::WPARAM(code | (uint32_t(pos) << 16)), 0);
    out << cmd << " " << moved << "\n";
    r = ScriptStatus::kOk;
  } else if (cmd == "wheel") {
    long long delta = 0;
    if (w.size() != 2 || !ToNumber(w[1], delta) || delta < -32768 || delta > 32767)
      return bad("usage: wheel DELTA (-32768 … 32767)");
    qw::UserInput().Wheel(e.Handle(), 0, 0, int32_t(delta), {});
    r = ScriptStatus::kOk;
  } else if (cmd == "send") {
    if (w.size() != 4) return bad("usage: send NAME|NUMBER WPARAM LPARAM");
    uint32_t msg = 0;
    long long n = 0;
    if (ToNumber(w[1], n)) {
      if (n < 0 || n > 0xFFFFFFFFLL) return bad("message number out of range: " + w[1]);
      msg = uint32_t(n);
    } else if (!Lookup(kMessages, std::size(kMessages), w[1], msg)) {
      // Any other name is a registered message, as another program would
      // register it.
      msg = qw::RegisterWindowMessage(qw::Utf8ToUtf16(w[1]));
      if (msg == 0) return bad("cannot register message " + w[1]);
    }
    SendArg wp, lp;
    if (!wp.Parse(w[2]) || !lp.Parse(w[3]))
      return bad("WPARAM and LPARAM must be integers, text:TEXT, buf:N (N up to 65535) or out");
    // A number is never taken for a pointer: where the message reads or
    // writes through WPARAM or LPARAM, only 0 (none), out, buf:N or text:TEXT.
    struct PointerArgs {
      uint32_t msg;
      bool w, l;
    };
    static const PointerArgs kPointers[] = {
        {qw::EM_GETSEL, true, true},      {qw::WM_GETTEXT, false, true}, {qw::WM_SETTEXT, false, true},
        {qw::EM_REPLACESEL, false, true}, {qw::EM_GETLINE, false, true},
    };
    for (const PointerArgs& p : kPointers) {
      if (p.msg != msg) continue;
      if ((p.w && wp.kind == SendArg::kNumber && wp.number != 0) ||
          (p.l && lp.kind == SendArg::kNumber && lp.number != 0))
        return bad(w[1] + " takes a pointer there: 0, out, buf:N or text:TEXT");
    }
    // The control trusts the size it is given, as Win32 controls do: a
    // script cannot hand it a buffer smaller than that size.
    for (const SendArg* b : {&wp, &lp}) {
      const SendArg& other = b == &wp ? lp : wp;
      if (b->kind == SendArg::kBuffer && other.kind == SendArg::kNumber && other.number > (long long)(b->buf.size()))
        return bad("buf:N is smaller than the size given");
    }
    out << "result " << qw::SendMessage(e.Handle(), msg, qw::WPARAM(wp.Value()), qw::LPARAM(lp.Value())) << "\n";
    wp.Print(out);
    lp.Print(out);
    r = ScriptStatus::kOk;
  } else if (cmd == "print" && w.size() == 2 && w[1] == "caretpix") {
    qw::TCaretState c = qw::GetCaretState();
    if (c.owner != e.Handle())
      out << "caretpix none\n";
    else
      out << "caretpix " << c.pos.X << " " << c.pos.Y << " " << (c.Shown() ? "shown" : "hidden") << "\n";
    r = ScriptStatus::kOk;
  } else if (cmd == "print" && w.size() == 2 && w[1] == "scrollbars") {
    PrintBar(e, qw::SB_VERT, "vbar", out);
    PrintBar(e, qw::SB_HORZ, "hbar", out);
    r = ScriptStatus::kOk;
  }
  if (r && *r == ScriptStatus::kOk) qw::Application().ProcessMessages();
  return r;
}

}  // namespace qwnote

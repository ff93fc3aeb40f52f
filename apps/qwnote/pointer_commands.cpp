// SPDX-License-Identifier: MIT
// The mouse, the virtual clock and the IME for qwnote scripts, all through
// the window system's input edge as a backend would report them:
//
//   click X Y [right] [shift] [alt]   press and release
//   dblclick X Y                      a press, a release, the double click's press and release
//   press X Y [shift] [alt] | move X Y | release X Y   the left button
//   advance MS                        the virtual clock (timers fire)
//   ime compose TEXT | ime commit [TEXT] | ime cancel | ime print
//   ime clauses DIGITS [CURSOR]       the composition's ATTR_* per unit (0 input,
//                                     1 target, 2 converted, 3 target not converted)
//                                     and its caret, as a converting input method sends them
//   reconvert                         the IME's reconversion request
#include "pointer_commands.h"

#include <ostream>

#include "qw/platform/ime_composition.h"
#include "qw/platform/input_driver.h"
#include "textio.h"

namespace qwnote {
namespace {

struct PointerArgs {
  int32_t x = 0, y = 0;
  bool right = false;
  qw::InputModifiers mods;
};

// X Y and then the flags in `allowed` ("right", "shift", "alt").
bool ParsePoint(const std::vector<std::string>& w, const std::vector<std::string>& allowed, PointerArgs& a) {
  if (w.size() < 3 || !ToInt(w[1], a.x) || !ToInt(w[2], a.y)) return false;
  for (size_t i = 3; i < w.size(); ++i) {
    bool known = false;
    for (const std::string& f : allowed) known = known || f == w[i];
    if (!known) return false;
    if (w[i] == "right") a.right = true;
    if (w[i] == "shift") a.mods.shift = true;
    if (w[i] == "alt") a.mods.alt = true;
  }
  return true;
}

}  // namespace

std::optional<ScriptStatus> RunPointerCommand(qw::TQWEdit& e, qw::HeadlessBackend& backend,
                                              const std::vector<std::string>& w, const std::string& line,
                                              const std::string& where, std::ostream& out, std::ostream& err) {
  const std::string& cmd = w[0];
  auto bad = [&](const std::string& why) {
    err << where << why << "\n";
    return ScriptStatus::kBadScript;
  };
  qw::InputDriver drive;
  PointerArgs a;
  if (cmd == "click") {
    if (!ParsePoint(w, {"right", "shift", "alt"}, a)) return bad("usage: click X Y [right] [shift] [alt]");
    drive.Click(e.Handle(), a.x, a.y, a.right ? qw::MouseButton::Right : qw::MouseButton::Left, a.mods);
  } else if (cmd == "dblclick") {
    if (!ParsePoint(w, {}, a)) return bad("usage: dblclick X Y");
    drive.DoubleClick(e.Handle(), a.x, a.y);
  } else if (cmd == "press") {
    if (!ParsePoint(w, {"shift", "alt"}, a)) return bad("usage: press X Y [shift] [alt]");
    drive.MouseDown(e.Handle(), a.x, a.y, qw::MouseButton::Left, a.mods);
  } else if (cmd == "move" || cmd == "release") {
    if (w.size() != 3 || !ParsePoint(w, {}, a)) return bad("usage: " + cmd + " X Y");
    if (cmd == "move")
      drive.MouseMove(e.Handle(), a.x, a.y);
    else
      drive.MouseUp(e.Handle(), a.x, a.y);
  } else if (cmd == "advance") {
    int32_t ms = 0;
    if (w.size() != 2 || !ToInt(w[1], ms) || ms < 0) return bad("usage: advance MS (0 or more)");
    backend.clock.Advance(ms);
  } else if (cmd == "reconvert") {
    if (w.size() != 1) return bad("usage: reconvert");
    qw::SendMessage(e.Handle(), qw::WM_IME_REQUEST, qw::IMR_RECONVERTSTRING, 0);
  } else if (cmd == "ime") {
    const std::string sub = w.size() > 1 ? w[1] : "";
    const bool composing = qw::CurrentImeComposition().composing;
    if (sub == "compose" && w.size() > 2) {
      if (!composing) drive.CompositionStart();
      qw::CompositionState s;
      s.text = FromUtf8(Unescape(RestOfLine(line, 2)));
      drive.CompositionUpdate(s);
    } else if (sub == "commit") {
      qw::String text = w.size() > 2 ? FromUtf8(Unescape(RestOfLine(line, 2))) : qw::CurrentImeComposition().text;
      if (!composing && w.size() == 2) return bad("ime commit: no composition to commit");
      if (!composing) drive.CompositionStart();
      if (!text.empty()) drive.CompositionCommit(text);
      drive.CompositionEnd();
    } else if (sub == "clauses" && (w.size() == 3 || w.size() == 4)) {
      if (!composing) return bad("ime clauses: no composition");
      qw::CompositionState s;
      s.text = qw::CurrentImeComposition().text;
      for (char d : w[2]) {
        if (d < '0' || d > '3') return bad("ime clauses: digits 0-3, one per unit");
        s.attributes.push_back(char16_t(d - '0'));
      }
      if (s.attributes.size() != s.text.size()) return bad("ime clauses: one digit per unit of the composition");
      if (w.size() == 4 && (!ToInt(w[3], s.cursor) || s.cursor < 0 || size_t(s.cursor) > s.text.size()))
        return bad("ime clauses: the cursor lies within the composition");
      drive.CompositionUpdate(s);
    } else if (sub == "cancel" && w.size() == 2) {
      if (composing) drive.CompositionEnd();
    } else if (sub == "print" && w.size() == 2) {
      // The calls since the last print.
      for (const qw::String& s : qw::ImmCallLog()) out << Escape(ToUtf8(s)) << "\n";
      qw::ClearImmCallLog();
    } else {
      return bad("usage: ime compose TEXT | ime clauses DIGITS [CURSOR] | ime commit [TEXT] | ime cancel | ime print");
    }
  } else {
    return std::nullopt;
  }
  return ScriptStatus::kOk;
}

}  // namespace qwnote

// SPDX-License-Identifier: MIT
// The editing commands for qwnote scripts, called directly (not through
// keys, so a read-only control is changed too, as an application would):
//
//   delete | backspace | worddel | wordbak | return | tab | escape
//   linedeltop | linedelend
//   trim I1 I2 left|right|both [wide|narrow]   wide (default): U+3000 too
//   align I1 I2 left|center|right CLM   CLM at most what a row may hold
//                                       (AlignColumnLimit; said when cut)
//   tabtospc I1 I2
//
// The range commands repaint the rows they report changed.
#include "command_commands.h"

#include <ostream>

#include "textio.h"

namespace qwnote {
namespace {

using qw::TQWEdit;

struct KeyCommand {
  const char* name;
  void (TQWEdit::*run)();
};

const KeyCommand kKeyCommands[] = {
    {"delete", &TQWEdit::DeleteKey}, {"backspace", &TQWEdit::BackKey},     {"worddel", &TQWEdit::WordDel},
    {"wordbak", &TQWEdit::WordBak},  {"return", &TQWEdit::PushReturn},     {"tab", &TQWEdit::TabOut},
    {"escape", &TQWEdit::Escape},    {"linedeltop", &TQWEdit::LineDelTop}, {"linedelend", &TQWEdit::LineDelEnd},
};

}  // namespace

std::optional<ScriptStatus> RunCommandCommand(TQWEdit& e, const std::vector<std::string>& w, const std::string& where,
                                              std::ostream&, std::ostream& err) {
  const std::string& cmd = w[0];
  auto bad = [&](const std::string& why) {
    err << where << why << "\n";
    return ScriptStatus::kBadScript;
  };
  for (const KeyCommand& k : kKeyCommands) {
    if (cmd != k.name) continue;
    if (w.size() != 1) return bad("usage: " + cmd);
    (e.*k.run)();
    return ScriptStatus::kOk;
  }
  if (cmd != "trim" && cmd != "align" && cmd != "tabtospc") return std::nullopt;

  int32_t i1, i2;
  if (w.size() < 3 || !ToInt(w[1], i1) || !ToInt(w[2], i2)) {
    if (cmd == "trim") return bad("usage: trim I1 I2 left|right|both [wide|narrow]");
    if (cmd == "align") return bad("usage: align I1 I2 left|center|right CLM");
    return bad("usage: tabtospc I1 I2");
  }
  if (cmd == "trim") {
    if (w.size() < 4 || w.size() > 5) return bad("usage: trim I1 I2 left|right|both [wide|narrow]");
    bool wide = true;
    if (w.size() == 5) {
      if (w[4] == "narrow")
        wide = false;
      else if (w[4] != "wide")
        return bad("trim: wide or narrow, not " + w[4]);
    }
    if (w[3] == "left")
      e.QWTrimLeft(i1, i2, wide);
    else if (w[3] == "right")
      e.QWTrimRight(i1, i2, wide);
    else if (w[3] == "both")
      e.QWTrim(i1, i2, wide);
    else
      return bad("trim: left, right or both, not " + w[3]);
  } else if (cmd == "align") {
    int32_t clm;
    if (w.size() != 5 || !ToInt(w[4], clm)) return bad("usage: align I1 I2 left|center|right CLM");
    qw::TMoveState how;
    if (w[3] == "left")
      how = qw::msLeft;
    else if (w[3] == "center")
      how = qw::msCenter;
    else if (w[3] == "right")
      how = qw::msRight;
    else
      return bad("align: left, center or right, not " + w[3]);
    if (clm > e.AlignColumnLimit()) {
      err << where << "align: column " << clm << " is past what a row may hold; aligned within " << e.AlignColumnLimit()
          << "\n";
    }
    e.MoveStr(i1, i2, how, clm);
  } else {
    if (w.size() != 3) return bad("usage: tabtospc I1 I2");
    e.LineTabtoSpc(i1, i2);
  }
  // A range command that did nothing left the selection standing; one
  // that acted dropped it and reports the rows to repaint.
  if (!e.Selmode() && i2 >= i1) e.DrawLine(i1, i2);
  return ScriptStatus::kOk;
}

}  // namespace qwnote

// SPDX-License-Identifier: MIT
// Editing, selection and history for qwnote scripts (TEXT with the
// escapes of `text`):
//
//   write TEXT                       type at the caret (TextWrite)
//   paste TEXT                       replace the selection (TextPaste)
//   select X1 Y1 X2 Y2 [box]         select (SetSelLine); box: a box selection
//   selectall
//   replace-range X1 Y1 X2 Y2 TEXT   PrintText (X2 -1: through the line break;
//                                    Y2 -1: insert only)
//   replace-rows I1 I2 TEXT          PrintText2 (I2 -1: insert before row I1)
//   undo | redo
//   print sel                        sel X1 Y1 X2 Y2 stream|box|none
//   print seltext                    seltext TEXT
//   print history                    history UNDO REDO MODIFIED CANREDO UNDOFAIL
#include "edit_commands.h"

#include <ostream>

#include "textio.h"

namespace qwnote {
namespace {

bool Ints(const std::vector<std::string>& w, size_t from, size_t n, int32_t* v) {
  if (w.size() < from + n) return false;
  for (size_t i = 0; i < n; ++i)
    if (!ToInt(w[from + i], v[i])) return false;
  return true;
}

const char* Bool(bool b) { return b ? "true" : "false"; }

}  // namespace

std::optional<ScriptStatus> RunEditCommand(qw::TQWEdit& e, const std::vector<std::string>& w, const std::string& line,
                                           const std::string& where, std::ostream& out, std::ostream& err) {
  const std::string& cmd = w[0];
  auto bad = [&](const std::string& why) {
    err << where << why << "\n";
    return ScriptStatus::kBadScript;
  };
  auto text = [&](int words) { return FromUtf8(Unescape(RestOfLine(line, words))); };
  int32_t v[4];
  if (cmd == "write") {
    if (w.size() < 2) return bad("usage: write TEXT");
    e.TextWrite(text(1));
  } else if (cmd == "paste") {
    e.TextPaste(text(1));
  } else if (cmd == "select") {
    bool box = w.size() == 6 && w[5] == "box";
    if ((w.size() != 5 && !box) || !Ints(w, 1, 4, v)) return bad("usage: select X1 Y1 X2 Y2 [box]");
    e.SetBoxSelMode(box);
    e.SetSelLine(v[0], v[1], v[2], v[3]);
  } else if (cmd == "selectall") {
    if (w.size() != 1) return bad("usage: selectall");
    e.SelectAll();
  } else if (cmd == "replace-range") {
    if (!Ints(w, 1, 4, v)) return bad("usage: replace-range X1 Y1 X2 Y2 TEXT");
    e.PrintText(text(5), v[0], v[1], v[2], v[3]);
  } else if (cmd == "replace-rows") {
    if (!Ints(w, 1, 2, v)) return bad("usage: replace-rows I1 I2 TEXT");
    e.PrintText2(text(3), v[0], v[1]);
  } else if (cmd == "undo" || cmd == "redo") {
    if (w.size() != 1) return bad("usage: " + cmd);
    if (cmd == "undo")
      e.Undo();
    else
      e.Redo();
  } else if (cmd == "print" && w.size() == 2 && w[1] == "sel") {
    int32_t x1, y1, x2, y2;
    bool any = e.GetSelLine(x1, y1, x2, y2);
    out << "sel " << x1 << " " << y1 << " " << x2 << " " << y2 << " "
        << (!any             ? "none"
            : e.BoxSelMode() ? "box"
                             : "stream")
        << "\n";
  } else if (cmd == "print" && w.size() == 2 && w[1] == "seltext") {
    out << "seltext " << Escape(ToUtf8(e.SelText())) << "\n";
  } else if (cmd == "print" && w.size() == 2 && w[1] == "history") {
    out << "history " << e.UndoHistory().Count() << " " << e.RedoHistory().Count() << " " << Bool(e.modified()) << " "
        << Bool(e.CanRedo()) << " " << Bool(e.UndoFailed()) << "\n";
  } else {
    return std::nullopt;
  }
  qw::Application().ProcessMessages();
  return ScriptStatus::kOk;
}

}  // namespace qwnote

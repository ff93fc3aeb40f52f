// SPDX-License-Identifier: MIT
#include "input_commands.h"

#include <cstring>
#include <ostream>

#include "qw/QWEdit.h"
#include "qw/platform/backend.h"
#include "qw/platform/clipboard.h"
#include "textio.h"

namespace qwnote {
namespace {

// Puts `text` on the clipboard the way another program would.
bool SetClipboardText(const qw::String& text) {
  if (!qw::OpenClipboard(0)) return false;
  qw::EmptyClipboard();
  bool ok = false;
  // Two bytes for each UTF-16 unit and two more for the terminator. GHND zero-fills the block, so
  // the terminator needs no write: "ab" allocates 6 bytes and copies 4.
  if (qw::HGLOBAL h = qw::GlobalAlloc(qw::GHND, 2 * text.size() + 2)) {
    std::memcpy(qw::GlobalLock(h), text.data(), 2 * text.size());
    qw::GlobalUnlock(h);
    ok = qw::SetClipboardData(qw::CF_UNICODETEXT, h) != 0;
    // Once SetClipboardData succeeds, the system owns the block and it must not be freed here;
    // only a refused block is still ours.
    if (!ok) qw::GlobalFree(h);
  }
  // Reached when the allocation or the set failed too, since a clipboard left open would keep
  // other windows from opening it.
  qw::CloseClipboard();
  return ok;
}

}  // namespace

std::optional<ScriptStatus> RunInputCommand(qw::TQWEdit& e, const std::vector<std::string>& w, const std::string& line,
                                            const std::string& where, std::ostream& out, std::ostream& err) {
  const std::string& cmd = w[0];
  auto bad = [&](const std::string& msg) {
    err << where << msg << "\n";
    return ScriptStatus::kBadScript;
  };
  if (cmd == "clipboard" && w.size() >= 2 && w[1] == "set") {
    if (w.size() < 3) return bad("usage: clipboard set TEXT");
    if (!SetClipboardText(FromUtf8(Unescape(RestOfLine(line, 2))))) {
      err << where << "the clipboard is held elsewhere\n";
      return ScriptStatus::kFailed;
    }
  } else if (cmd == "clipboard" && w.size() == 2 && w[1] == "print") {
    const qw::String text = qw::GetClipboardText(0);
    // An empty string prints as none, so a script cannot tell empty text from no text.
    if (text.empty())
      out << "clipboard none\n";
    else
      out << "clipboard " << Escape(ToUtf8(text)) << "\n";
  } else if (cmd == "clipboard") {
    return bad("usage: clipboard set TEXT | clipboard print");
  } else {
    // Nothing, unlike kBadScript, says the command belongs to another group.
    return std::nullopt;
  }
  qw::Application().ProcessMessages();
  return ScriptStatus::kOk;
}

}  // namespace qwnote

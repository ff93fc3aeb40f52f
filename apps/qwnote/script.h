// SPDX-License-Identifier: MIT
// qwnote's headless session: a control in a host window on the headless
// backend, driven by a script of one command a line.
//
//   open FILE [CODE]           load (CODE: a character-code token; AUTO detects)
//   save FILE [CODE [EOL]] [force]
//                              save in the text's own code, or in CODE (and EOL);
//                              a text not loaded whole is not saved over its
//                              file without force
//   text TEXT                  assign Text (\n \r \t \0 \\ escapes)
//   set PROPERTY VALUE         assign a property (enumerations by name)
//   caret X Y [normal|center|top]
//   resize W H                 client size in pixels (at most 16384 each)
//   print caret|rows|text|code|view|metrics|messages|PROPERTY
//   print pixel X Y            #RRGGBB of the client surface at (X, Y)
//   screenshot FILE.png        the window as shown: client, scroll bars, caret

//   and the search commands of search_commands.cpp (find, findnext,
//   replace, hitfocus, link, print find, print events),
//   and the focus, movement, scroll and message commands of
//   view_commands.cpp (focus, right word select, vscroll THUMBTRACK 40,
//   send WM_QWEdit_GETCARETPOS 0 0, print caretpix, print scrollbars, …)
//   and the drag-and-drop and touch commands of drag_commands.cpp (control,
//   drag, drop-text, drop-files, tap, hold, touchdrag, pan, print markers)
//   and the library's edit script commands (qw/qwedit/edit_script.h: key,
//   type, marked, expect, print marked), which control tests are written in
//
// Blank lines and lines starting with # are skipped. File names and
// values with spaces may be written in double quotes.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "qw/QWEdit.h"
#include "qw/platform/headless.h"

namespace qwnote {

struct SessionOptions {
  int32_t width = 640, height = 480;
  int32_t dpi = 96;
  qw::HeadlessFonts fonts = qw::HeadlessFonts::Fixed;
};

// What a script run ended with.
enum class ScriptStatus { kOk = 0, kFailed = 1, kBadScript = 2 };

class Session {
 public:
  explicit Session(const SessionOptions& options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  qw::TQWEdit& Edit() { return *edit_; }
  qw::HeadlessBackend& Backend() { return backend_; }

  // Runs one command line; results go to `out`, complaints to `err`
  // prefixed with `where` (for example "script:3: ").
  ScriptStatus RunLine(const std::string& line, const std::string& where, std::ostream& out, std::ostream& err);
  // Runs every line of `in` until the first that does not give kOk.
  ScriptStatus Run(std::istream& in, const std::string& name, std::ostream& out, std::ostream& err);

  // Loads a file (code AUTO detects); false when it could not be read or
  // is too large, with the reason in `why` when given.
  bool Open(const std::string& file, qw::TCharCode code, std::string* why = nullptr);
  // Makes the control's client area w × h.
  void Resize(int32_t w, int32_t h);

  // One JSON object on one line: rows, lines (logical), length (UTF-16
  // units of Text), code, eol, load_ms (the control's whole last load),
  // read_ms (the string list's reading and decoding inside it), wrap_ms
  // (the wrapping inside it), peak_rss_kb.
  std::string StatsJson();

 private:
  qw::HeadlessBackend backend_;
  std::unique_ptr<qw::TForm> host_;
  std::unique_ptr<qw::TQWEdit> edit_;
  std::unique_ptr<class SearchCommands> search_;
  std::unique_ptr<class DragCommands> drag_;
};

}  // namespace qwnote

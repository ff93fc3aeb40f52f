// SPDX-License-Identifier: MIT
// The edit script commands shared by tests and qwnote.
#include "qw/qwedit/edit_script.h"

#include <vector>

#include "qw/QWEdit.h"
#include "qw/platform/strutil.h"
#include "qw/platform/ui.h"
#include "qw/qwedit/marked_text.h"

namespace qw {
namespace {

// Runs a small line-based command language against an edit control: a script is cut into lines,
// each line into words, and the first word picks the command. Text arguments are taken from the
// raw line rather than from the words, so their inner blanks survive, and are then unescaped and
// converted to UTF-16. Keys and typing go through the input driver, and pending messages are
// processed so that later commands see the result.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> w;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const size_t from = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > from) w.emplace_back(line.substr(from, i - from));
  }
  return w;
}

String ScriptText(std::string_view line) { return Utf8ToUtf16(UnescapeScriptText(ScriptRestOfLine(line, 1))); }

std::string Shown(const String& marked) {
  std::string s = Utf16ToUtf8(marked), r;
  for (char c : s) {
    if (c == '\n')
      r += "\\n";
    else if (c == '\t')
      r += "\\t";
    else if (c == '\r')
      r += "\\r";
    else
      r += c;
  }
  return r;
}

}  // namespace

std::string UnescapeScriptText(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      r.push_back(s[i]);
      continue;
    }
    switch (s[i + 1]) {
      case 'n': r.push_back('\n'); break;
      case 'r': r.push_back('\r'); break;
      case 't': r.push_back('\t'); break;
      case '0': r.push_back('\0'); break;
      case '\\': r.push_back('\\'); break;
      // This continue belongs to the for loop and bypasses the ++i below, so only the backslash is
      // consumed: "\q" stays "\q".
      default: r.push_back('\\'); continue;  // the next character as it is
    }
    ++i;
  }
  return r;
}

std::string ScriptRestOfLine(std::string_view line, int n) {
  size_t i = 0;
  for (int k = 0; k < n; ++k) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
  }
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  std::string r(line.substr(i));
  // Quotes protect blanks at either end: type "a " yields a and a space. Only one outer pair goes,
  // and a lone quote is kept because of the size test. Unescaping comes later, so a backslash does
  // not shield a closing quote.
  if (r.size() >= 2 && r.front() == '"' && r.back() == '"') r = r.substr(1, r.size() - 2);
  return r;
}

// Returns kNotMine for an empty line or a command it does not know, leaving message alone; kBad
// means a malformed command and kFailed an expectation that did not hold. Printed text is appended
// to out.
EditScriptResult RunEditScriptLine(TQWEdit& e, InputDriver& driver, std::string_view line, std::string& out,
                                   std::string& message) {
  const std::vector<std::string> w = Words(line);
  if (w.empty()) return EditScriptResult::kNotMine;
  const std::string& cmd = w[0];
  auto bad = [&](const std::string& why) {
    message = why;
    return EditScriptResult::kBad;
  };
  auto focus = [&] {
    // Focus is taken only when no window has it, so keys still go to whichever control already
    // holds it.
    if (GetFocus() == 0) e.SetFocus();
  };
  if (cmd == "marked") {
    if (w.size() < 2) return bad("usage: marked TEXT");
    std::string why;
    if (!SetMarkedText(e, ScriptText(line), &why)) return bad("marked: " + why);
  } else if (cmd == "expect") {
    if (w.size() < 2) return bad("usage: expect TEXT");
    MarkedText want;
    std::string why;
    if (!ParseMarkedText(ScriptText(line), want, &why)) return bad("expect: " + why);
    Application().ProcessMessages();
    const String got = MarkedTextOf(e);
    // The wanted text was parsed and is formatted again, so both sides are compared in the same
    // normal form and not as the script spelled it.
    if (got != FormatMarkedText(want)) {
      message = "expected " + Shown(FormatMarkedText(want)) + ", got " + Shown(got);
      return EditScriptResult::kFailed;
    }
  } else if (cmd == "print" && w.size() == 2 && w[1] == "marked") {
    Application().ProcessMessages();
    out += Shown(MarkedTextOf(e)) + "\n";
  } else if (cmd == "key") {
    int32_t vk = 0;
    if (w.size() < 2 || !VirtualKeyOfName(w[1], vk))
      return bad("usage: key NAME [shift] [ctrl] [alt] (NAME: VK_ name without VK_, a letter or a digit)");
    InputModifiers mods;
    for (size_t i = 2; i < w.size(); ++i) {
      if (w[i] == "shift")
        mods.shift = true;
      else if (w[i] == "ctrl")
        mods.ctrl = true;
      else if (w[i] == "alt")
        mods.alt = true;
      else
        return bad("unknown modifier " + w[i] + " (shift, ctrl, alt)");
    }
    // Reached only after every modifier has been accepted, so a misspelt one sends no key at all.
    focus();
    driver.Key(vk, mods);
  } else if (cmd == "type") {
    if (w.size() < 2) return bad("usage: type TEXT");
    focus();
    driver.TypeUnits(ScriptText(line));
  } else {
    return EditScriptResult::kNotMine;
  }
  Application().ProcessMessages();
  return EditScriptResult::kOk;
}

EditScriptResult RunEditScript(TQWEdit& e, InputDriver& driver, std::string_view script, std::string& out,
                               std::string& message) {
  int line_no = 0;
  size_t at = 0;
  while (at <= script.size()) {
    size_t end = script.find('\n', at);
    if (end == std::string_view::npos) end = script.size();
    std::string_view line = script.substr(at, end - at);
    // For the last line end is script.size(), so at becomes one past it and the loop stops. A
    // final newline gives one more empty line, which is skipped below.
    at = end + 1;
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') continue;
    EditScriptResult r = RunEditScriptLine(e, driver, line, out, message);
    if (r == EditScriptResult::kNotMine) {
      r = EditScriptResult::kBad;
      // In "  foo 1" first is 2 and the next blank is at 5, which gives "foo". Without a later
      // blank the count is huge and substr stops at the line's end.
      message = "unknown command " + std::string(line.substr(first, line.find_first_of(" \t", first) - first));
    }
    if (r != EditScriptResult::kOk) {
      message = "line " + std::to_string(line_no) + ": " + message;
      return r;
    }
  }
  return EditScriptResult::kOk;
}

}  // namespace qw

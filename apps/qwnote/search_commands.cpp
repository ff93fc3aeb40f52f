// SPDX-License-Identifier: MIT
#include "search_commands.h"

#include <ostream>

#include "textio.h"

namespace qwnote {
namespace {

// Runs the script commands that search, replace and find links in one edit control, and reports
// what its searches did. The constructor hooks the control's find events: the matcher does the
// matching, while the other handlers append text lines to a shared event list or answer replace
// confirmations. Run parses a command, prepares the matcher, then calls the control, whose
// handlers read the state set just before. The event list grows until `print events` writes it out
// and empties it.
std::string Num(int32_t v) { return std::to_string(v); }

// A number in decimal or, with 0x, hexadecimal.
bool ToNumber(const std::string& s, int64_t& v) {
  // stoll throws on an empty word or an overflow, which the catch turns into false; trailing
  // characters also give false, but by then v has been written.
  try {
    size_t used = 0;
    v = std::stoll(s, &used, 0);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

// A colour as a number (0xBBGGRR, as the properties take it) or #RRGGBB.
bool ToColor(const std::string& s, qw::TColor& c) {
  if (s.size() == 7 && s[0] == '#') {
    int64_t rgb;
    if (!ToNumber("0x" + s.substr(1), rgb) || rgb < 0 || rgb > 0xFFFFFF) return false;
    // Swaps the outer bytes and keeps green in the middle: #FF8000 becomes 0x0080FF.
    c = qw::TColor(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
    return true;
  }
  int64_t v;
  if (!ToNumber(s, v) || v < 0 || v > 0xFFFFFF) return false;
  c = qw::TColor(v);
  return true;
}

}  // namespace

// The handlers capture this and matcher_ supplies OnFind, so the object must stay alive for as
// long as the control can raise these events.
SearchCommands::SearchCommands(qw::TQWEdit& e) : edit_(e) {
  e.OnFind = matcher_.Handler();
  e.OnFindHit = [this](qw::TObject*, const qw::String& f, int32_t x, int32_t y, int32_t len, int32_t count) {
    events_.push_back("hit " + Escape(ToUtf8(f)) + " " + Num(x) + " " + Num(y) + " " + Num(len) + " " + Num(count));
  };
  e.OnFindNoHit = [this](qw::TObject*, const qw::String& f) { events_.push_back("nohit " + Escape(ToUtf8(f))); };
  e.OnFindChange = [this](qw::TObject*, const qw::String& f, const qw::String& with, int32_t x, int32_t y, int32_t len,
                          int32_t count, bool& change, bool&, bool& abort) {
    events_.push_back("change " + Escape(ToUtf8(f)) + " " + Escape(ToUtf8(with)) + " " + Num(x) + " " + Num(y) + " " +
                      Num(len) + " " + Num(count));
    // Under abort-after the change is still accepted, even in the call that also sets abort: with
    // N = 2, the first call whose count is 2 or more does both.
    change = confirm_ != Confirm::kNo;
    if (confirm_ == Confirm::kAbortAfter && count >= abort_after_) abort = true;
  };
  e.OnFindChangeEnd = [this](qw::TObject*, const qw::String& f, const qw::String& with, int32_t count) {
    events_.push_back("changeend " + Escape(ToUtf8(f)) + " " + Escape(ToUtf8(with)) + " " + Num(count));
  };
}

// Reads w[0] unchecked, so the caller must pass at least one word.
std::optional<ScriptStatus> SearchCommands::Run(const std::vector<std::string>& w, const std::string& where,
                                                std::ostream& out, std::ostream& err) {
  const std::string& cmd = w[0];
  auto bad = [&](const std::string& why) {
    err << where << why << "\n";
    return ScriptStatus::kBadScript;
  };
  auto text = [&](size_t i) { return FromUtf8(Unescape(w[i])); };
  // The matcher follows the search string the control hands it, with the
  // options of the last find; a first search without find ignores case.
  auto prepare = [&](const qw::String& s, const qw::TQWFindOptions& o) -> bool {
    if (matcher_.Prepare(s, o)) return true;
    err << where << ToUtf8(matcher_.ErrorText()) << "\n";
    return false;
  };
  qw::TQWEdit& e = edit_;
  if (cmd == "find") {
    if (w.size() < 2) return bad("usage: find TEXT [case] [word] [regex] [width] [kana]");
    // Starts from fresh options, so whatever this find doesn't name doesn't carry over from an
    // earlier one.
    qw::TQWFindOptions o;
    for (size_t i = 2; i < w.size(); ++i) {
      if (w[i] == "case")
        o.MatchCase = true;
      else if (w[i] == "word")
        o.WholeWord = true;
      else if (w[i] == "regex")
        o.RegularExpression = true;
      else if (w[i] == "width")
        o.IgnoreWidth = true;
      else if (w[i] == "kana")
        o.IgnoreKana = true;
      else
        return bad("unknown find option: " + w[i]);
    }
    // The matcher goes first, so a pattern it rejects ends the command before the control's search
    // string changes.
    if (!prepare(text(1), o)) return ScriptStatus::kBadScript;
    e.FindInit(text(1));
    e.FindStart();
  } else if (cmd == "findnext" || cmd == "findprev") {
    if (w.size() > 2) return bad("usage: " + cmd + " [TEXT]");
    if (w.size() == 2) {
      if (!prepare(text(1), matcher_.Options())) return ScriptStatus::kBadScript;
      e.FindInit(text(1));
    } else if (e.SearchParam().findchr.empty()) {
      return bad(cmd + ": nothing to search for yet (find TEXT first)");
    }
    if (cmd == "findnext")
      e.FindDown();
    else
      e.FindUP();
  } else if (cmd == "replace") {
    if (w.size() < 3) return bad("usage: replace TEXT WITH [all|selection] [top] [confirm yes|no|abort-after N]");
    bool all = true, top = false, confirm = false;
    // Reset for each replace, so an earlier `confirm no` doesn't linger.
    confirm_ = Confirm::kYes;
    for (size_t i = 3; i < w.size(); ++i) {
      if (w[i] == "all") {
        all = true;
      } else if (w[i] == "selection") {
        all = false;
      } else if (w[i] == "top") {
        top = true;
      } else if (w[i] == "confirm" && i + 1 < w.size()) {
        confirm = true;
        // Steps onto the answer word, so the loop doesn't take it for an option.
        const std::string& how = w[++i];
        if (how == "yes") {
          confirm_ = Confirm::kYes;
        } else if (how == "no") {
          // i now stands on abort-after, so N is the next word, and the ++i below skips it too.
          // ToInt stores N straight into abort_after_, where the OnFindChange handler reads it.
          confirm_ = Confirm::kNo;
        } else if (how == "abort-after" && i + 1 < w.size() && ToInt(w[i + 1], abort_after_) && abort_after_ >= 0) {
          confirm_ = Confirm::kAbortAfter;
          ++i;
        } else {
          return bad("confirm takes yes, no or abort-after N");
        }
      } else {
        return bad("unknown replace option: " + w[i]);
      }
    }
    if (!prepare(text(1), matcher_.Options())) return ScriptStatus::kBadScript;
    e.FindChange(text(1), text(2), all, confirm, top);
  } else if (cmd == "hitfocus") {
    qw::TColor c;
    if (w.size() != 2 || !ToColor(w[1], c)) return bad("usage: hitfocus COLOR (a number or #RRGGBB)");
    e.SetFindHitFocus(c);
  } else if (cmd == "link") {
    int32_t x, y;
    if (w.size() != 3 || !ToInt(w[1], x) || !ToInt(w[2], y)) return bad("usage: link X Y");
    qw::String link = e.TagSearch(x, y, false);
    // Written after TagSearch returns, since x and y here are the next position, not simply the
    // arguments echoed.
    out << "link " << Escape(ToUtf8(link)) << " " << x << " " << y << "\n";
  } else if (cmd == "print" && w.size() == 2 && w[1] == "find") {
    const qw::TSearchParam& p = e.SearchParam();
    if (p.csellength > 0)
      out << "find " << p.cselposx << " " << p.cselposy << " " << p.csellength << " " << p.hitC << "\n";
    else
      out << "find nohit\n";
    // The prints return here and skip the message processing at the end.
    return ScriptStatus::kOk;
  } else if (cmd == "print" && w.size() == 2 && w[1] == "events") {
    out << "events " << events_.size() << "\n";
    for (const std::string& ev : events_) out << ev << "\n";
    events_.clear();
    return ScriptStatus::kOk;
  } else {
    // Also reached by `print` with other words, so the caller can tell "not mine" from a failed
    // command.
    return std::nullopt;
  }
  // Handles pending messages before the next script command runs.
  qw::Application().ProcessMessages();
  return ScriptStatus::kOk;
}

}  // namespace qwnote

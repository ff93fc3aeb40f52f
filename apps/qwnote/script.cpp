// SPDX-License-Identifier: MIT
// The headless session and its script commands.
#include "script.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <istream>
#include <map>
#include <new>
#include <ostream>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "command_commands.h"
#include "drag_commands.h"
#include "edit_commands.h"
#include "input_commands.h"
#include "load_failure.h"
#include "pointer_commands.h"
#include "properties.h"
#include "qw/platform/input_driver.h"
#include "qw/platform/parallel.h"
#include "qw/qwedit/edit_script.h"
#include "qw/qwstrings/codenames.h"
#include "qw/qwstrings/unencodable.h"
#include "scrollbar_commands.h"
#include "search_commands.h"
#include "textio.h"
#include "view_commands.h"

namespace qwnote {
namespace {

using qw::String;

// A command's words; double quotes group words with spaces, and inside
// them a backslash before " or another backslash stands for that one.
std::vector<std::string> Words(std::string_view s) {
  std::vector<std::string> words;
  size_t i = 0;
  while (true) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i >= s.size()) break;
    std::string w;
    // A quote groups only at the start of a word; in a"b it is an ordinary character. A pair with
    // nothing between gives an empty word.
    if (s[i] == '"') {
      for (++i; i < s.size() && s[i] != '"'; ++i) {
        // Steps over the backslash so that the push below takes the character after it: "a\"b"
        // gives a"b. Before other characters the backslash stays, as in "C:\dir".
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\')) ++i;
        w.push_back(s[i]);
      }
      // With no closing quote the word runs to the end of the line and i ends one past s.size(),
      // which the >= test above allows for.
      ++i;  // the closing quote
    } else {
      while (i < s.size() && s[i] != ' ' && s[i] != '\t') w.push_back(s[i++]);
    }
    words.push_back(std::move(w));
  }
  return words;
}

std::string Row(const String& r) { return Escape(ToUtf8(r)); }

// The process's peak, which does not fall when memory is freed; the zeroed struct gives 0 should
// getrusage fail.
long PeakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;  // kilobytes on Linux
}

}  // namespace

// The backend has to be set, with its DPI, before the first window is made, and the host gets its
// handle before the control is parented to it. The search and drag commands come after the control
// because they are built on it.
Session::Session(const SessionOptions& options) : backend_(options.fonts) {
  qw::SetBackend(&backend_);
  backend_.screen.dpi_x = backend_.screen.dpi_y = options.dpi;
  host_ = std::make_unique<qw::TForm>();
  host_->SetClientSize(options.width, options.height);
  host_->HandleNeeded();
  // The DPI is taken when the control is made.
  edit_ = std::make_unique<qw::TQWEdit>(nullptr);
  edit_->SetParent(host_.get());
  edit_->SetBounds(0, 0, options.width, options.height);
  edit_->HandleNeeded();
  // A file that cannot be read leaves the text as it was, so a later save
  // cannot put an empty text over anything.
  edit_->SetKeepTextOnFailedLoad(true);
  // As in qwnote's window: a double click selects the word, and rows are
  // wrapped as Japanese readers expect.
  edit_->OnDblClick = [this](qw::TObject*) { edit_->WordSel(); };
  edit_->SetKinsoku(true);
  edit_->SetWordBreakLatin(true);
  search_ = std::make_unique<SearchCommands>(*edit_);
  drag_ = std::make_unique<DragCommands>(*host_, *edit_, backend_);
  Resize(options.width, options.height);
}

// Users go before what they use: the command objects that work on the control, the control, then
// its host. The backend is withdrawn last, as the windows destroyed before it were made on it;
// backend_ itself lives until after this body.
Session::~Session() {
  search_.reset();
  drag_.reset();
  edit_.reset();
  host_.reset();
  qw::SetFocus(0);
  qw::SetBackend(nullptr);
}

void Session::Resize(int32_t w, int32_t h) {
  // The window is the client plus whatever border and bars it shows.
  edit_->SetBounds(0, 0, w, h);
  // What the window takes beyond the client area: with w = 640 and a client width of 623, dw is 17
  // and the window becomes 657 wide.
  int32_t dw = w - edit_->ClientWidth(), dh = h - edit_->ClientHeight();
  if (dw || dh) edit_->SetBounds(0, 0, w + dw, h + dh);
  // The host fits its controls (a second one may sit at the right), and
  // shrinks with them: a surface kept at its largest size would hold on
  // to its memory.
  int32_t hw = 0, hh = 0;
  for (int32_t i = 0; i < host_->ControlCount(); ++i) {
    const qw::TWinControl* c = host_->Controls(i);
    hw = std::max(hw, c->Left() + c->Width());
    hh = std::max(hh, c->Top() + c->Height());
  }
  host_->SetClientSize(hw, hh);
  qw::Application().ProcessMessages();
}

bool Session::Open(const std::string& file, qw::TCharCode code, std::string* why) {
  bool ok = edit_->LoadFromFile2(FromUtf8(file), code);
  qw::Application().ProcessMessages();
  if (!ok && why) *why = LoadFailureText(*edit_, file);
  return ok;
}

namespace {
// From this many rows on, the figures are counted on several threads.
constexpr int32_t kParallelStatsRows = 1 << 16;
}  // namespace

std::string Session::StatsJson() {
  // Read first, so that the counting below does not add to the peak it reports.
  long rss = PeakRssKb();
  qw::TQWStrings& rows = *edit_->Lines();
  int32_t n = rows.Count();
  // Counted from the rows in place: a copy of each row or of the whole
  // text would cost more time and memory than the figures describe.
  const qw::TStringList* direct = rows.DirectRows();
  int64_t lines = 0;
  size_t length = 0;  // of Text(): every row, without the last one's EOF mark
  if (direct && n >= kParallelStatsRows) {
    // Millions of rows, each a cache miss: counted in runs on every core
    // (reads only, nothing changes the list meanwhile), so that the
    // figures cost a fraction of the load they describe.
    constexpr size_t kRuns = 64;
    // One slot for each run: a run adds to its own slot alone, so no lock is needed, and the slots
    // are summed once ParallelFor returns.
    std::vector<std::pair<int64_t, size_t>> part(kRuns);
    qw::ParallelFor(kRuns, std::max(1, int(std::thread::hardware_concurrency())), [&](size_t k) {
      // A run ends where the next begins, so each row is counted once: with n = 65537, run 0 takes
      // rows 0 to 1023 and run 63 rows 64512 to 65536. Multiplying as size_t keeps n * 64 from
      // overflowing an int32_t.
      for (size_t i = size_t(n) * k / kRuns, e = size_t(n) * (k + 1) / kRuns; i < e; ++i) {
        const qw::String& r = direct->RefShared(i);
        part[k].first += qw::ChkEndCode(r);
        part[k].second += r.size();
      }
    });
    for (const auto& [l, len] : part) lines += l, length += len;
    // The last row carries the EOF mark, one unit that Text() lacks: row sizes 4 and 2 would give
    // a length of 5. n is at least 65536 here, so n - 1 is a valid row.
    if (!direct->RefShared(size_t(n) - 1).empty()) --length;
  } else {
    for (int32_t i = 0; i < n; ++i) {
      // `row` holds the fetched string and keeps it alive for r; with direct access it stays empty
      // and r refers to the list's own string.
      const qw::String row = direct ? qw::String() : rows.Get(i);
      const qw::String& r = direct ? direct->Ref(i) : row;
      if (qw::ChkEndCode(r)) ++lines;
      length += r.size() - (i == n - 1 && !r.empty() ? 1 : 0);
    }
  }
  const auto& t = edit_->LastLoadTimes();
  char buf[512];
  // snprintf cuts at the size of buf instead of writing past it, so a longer format needs a larger
  // buf to keep its closing brace. int64_t may be a long, hence the cast for %lld.
  std::snprintf(buf, sizeof buf,
                "{\"rows\":%d,\"lines\":%lld,\"length\":%zu,\"code\":\"%s\",\"eol\":\"%s\",\"load_ms\":%.1f,"
                "\"read_ms\":%.1f,\"wrap_ms\":%.1f,\"peak_rss_kb\":%ld}",
                n, static_cast<long long>(lines), length, qw::CharCodeToken(edit_->axCharCode()),
                qw::EOLCodeToken(edit_->axEOLCode()), t.total_ms, t.read_ms, t.wrap_ms, rss);
  return buf;
}

// Offers the line to one group of commands after another. A group answers with nothing when the
// command is not its own, so the first that knows it decides the status; what is left is matched
// by name at the end. The order counts for words that several groups share, such as print.
ScriptStatus Session::RunLine(const std::string& raw, const std::string& where, std::ostream& out, std::ostream& err) {
  std::string line = raw;
  // std::getline leaves the '\r' of a script with CRLF line ends, and it would stick to the last
  // word.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::vector<std::string> w = Words(line);
  // A line starting with "" has an empty first word, where w[0][0] reads the terminating null
  // character that std::string guarantees.
  if (w.empty() || w[0][0] == '#') return ScriptStatus::kOk;
  const std::string& cmd = w[0];
  auto bad = [&](const std::string& why) {
    err << where << why << "\n";
    return ScriptStatus::kBadScript;
  };
  // Counts arguments without the command word: need(1, 2) accepts two or three words.
  auto need = [&](size_t lo, size_t hi) { return w.size() >= lo + 1 && w.size() <= hi + 1; };
  if (auto r = drag_->Run(w, line, where, out, err)) return *r;
  qw::TQWEdit& e = drag_->Current();
  // The commands tests write their control scripts in (key, type, marked,
  // expect, print marked).
  {
    std::string printed, message;
    qw::InputDriver driver;
    // Only kNotMine leaves the switch, and the line then goes on to the other groups. The driver
    // lives for this one line.
    switch (qw::RunEditScriptLine(e, driver, line, printed, message)) {
      case qw::EditScriptResult::kNotMine: break;
      case qw::EditScriptResult::kOk: out << printed; return ScriptStatus::kOk;
      case qw::EditScriptResult::kFailed: err << where << message << "\n"; return ScriptStatus::kFailed;
      case qw::EditScriptResult::kBad: return bad(message);
    }
  }
  if (auto r = RunViewCommand(e, w, where, out, err)) return *r;
  if (auto r = RunEditCommand(e, w, line, where, out, err)) return *r;
  if (auto r = RunCommandCommand(e, w, where, out, err)) return *r;
  if (auto r = search_->Run(w, where, out, err)) return *r;
  if (auto r = RunPointerCommand(e, backend_, w, line, where, out, err)) return *r;
  if (auto r = RunScrollBarCommand(e, backend_, w, where, out, err)) return *r;
  if (auto r = RunInputCommand(e, w, line, where, out, err)) return *r;

  if (cmd == "open") {
    if (!need(1, 2)) return bad("usage: open FILE [CODE]");
    qw::TCharCode code = qw::cdAuto;
    if (w.size() > 2 && !qw::ParseCharCodeToken(w[2], code)) return bad("unknown character code: " + w[2]);
    std::string why;
    if (!Open(w[1], code, &why)) {
      err << where << why << "\n";
      return ScriptStatus::kFailed;
    }
  } else if (cmd == "save") {
    // `force` counts only as the last word after a file name, so `save force` writes a file of
    // that name. Removing it first lets the argument counts below ignore it.
    const bool force = w.size() > 2 && w.back() == "force";
    if (force) w.pop_back();
    if (!need(1, 3)) return bad("usage: save FILE [CODE [EOL]] [force]");
    const String file = FromUtf8(w[1]);
    // Without a code: the text's own (DefCharCode when it has none).
    qw::TCharCode code = e.Lines()->CharCode() == qw::cdNull ? e.DefCharCode() : e.Lines()->CharCode();
    qw::TEOLCode eol = e.axEOLCode();
    if (w.size() > 2 && !qw::ParseCharCodeToken(w[2], code)) return bad("unknown character code: " + w[2]);
    if (w.size() > 3 && !qw::ParseEOLCodeToken(w[3], eol)) return bad("unknown line end: " + w[3]);
    if (code == qw::cdNull) code = e.DefCharCode();
    // This test and the next come before anything is written, and force skips both.
    if (!force && e.SaveWouldLoseData(file)) {
      err << where << "not saving over " << w[1]
          << ": the text is not the whole file (binary, cut at a zero byte, or undecodable bytes replaced);"
             " 'save FILE force' writes it anyway\n";
      return ScriptStatus::kFailed;
    }
    if (!force) {
      const qw::TUnencodable lost = qw::FindUnencodable(e.Lines()->GetTextStr2(eol), code, 1);
      if (lost.Any()) {
        const qw::TUnencodableChar& c = lost.first.at(0);
        err << where << "not saving " << w[1] << ": " << lost.count << " character" << (lost.count == 1 ? "" : "s")
            << " cannot be written in " << qw::CharCodeToken(code) << ", the first at line " << c.line << ", column "
            << c.column << " (" << CodePointName(c.ch) << ")"
            << (lost.cut ? ", where a U+0000 ends the text in that code" : "")
            << "; 'save FILE ... force' writes them as ?\n";
        return ScriptStatus::kFailed;
      }
    }
    // Has to be a named object: it lasts to the end of the branch and so spans the save, where an
    // unnamed temporary would already be gone.
    qw::TForcedFileWrites forced(force);  // a read-only file too
    const bool ok = w.size() == 2 ? e.SaveToFile(file, force) : e.SaveToFile2(file, code, eol, force);
    if (!ok) {
      const qw::TFileWriteError why = qw::LastFileWriteError();
      err << where << "cannot save " << w[1];
      if (why != qw::TFileWriteError::None) err << ": it " << qw::FileWriteErrorText(why);
      if (why == qw::TFileWriteError::ReadOnly) err << "; 'save FILE force' writes it anyway";
      err << "\n";
      return ScriptStatus::kFailed;
    }
  } else if (cmd == "text") {
    e.SetText(FromUtf8(Unescape(RestOfLine(line, 1))));
  } else if (cmd == "set") {
    // No upper limit on the words, because a value may contain blanks; it is taken from the line
    // by RestOfLine and not from w, where Words has dropped quotes and blanks.
    if (w.size() < 3) return bad("usage: set PROPERTY VALUE");
    const Property* p = FindProperty(w[1]);
    if (!p) return bad("unknown property: " + w[1]);
    if (!p->set) return bad("read-only property: " + w[1]);
    std::string value = RestOfLine(line, 2);
    if (!p->set(e, value)) return bad("bad value for " + std::string(p->name) + ": " + value);
  } else if (cmd == "caret") {
    if (!need(2, 3)) return bad("usage: caret X Y [normal|center|top]");
    int32_t x, y;
    if (!ToInt(w[1], x) || !ToInt(w[2], y)) return bad("caret needs two integers");
    qw::TMoveMode mode = qw::crNormal;
    if (w.size() > 3) {
      if (w[3] == "normal")
        mode = qw::crNormal;
      else if (w[3] == "center")
        mode = qw::crSetCenter;
      else if (w[3] == "top")
        mode = qw::crSetTop;
      else
        return bad("unknown caret mode: " + w[3]);
    }
    e.CurSet(x, y, mode);
  } else if (cmd == "resize") {
    int32_t cw, ch;
    if (!need(2, 2) || !ToInt(w[1], cw) || !ToInt(w[2], ch) || cw < 0 || ch < 0)
      return bad("usage: resize W H (pixels, not negative)");
    if (cw > qw::kMaxWindowExtent || ch > qw::kMaxWindowExtent)
      return bad("resize " + w[1] + " " + w[2] + ": at most " + std::to_string(qw::kMaxWindowExtent) +
                 " pixels each way");
    Resize(cw, ch);
  } else if (cmd == "screenshot") {
    if (!need(1, 1)) return bad("usage: screenshot FILE.png");
    // Pending messages, painting among them, go first; the window is then presented, and only
    // after that written out.
    qw::Application().ProcessMessages();
    qw::PresentWindow(e.Handle());
    if (!backend_.windows.WritePng(e.Handle(), w[1])) {
      err << where << "cannot write " << w[1] << "\n";
      return ScriptStatus::kFailed;
    }
  } else if (cmd == "print" && w.size() > 1 && w[1] == "pixel") {
    // This branch must stand before the general print, which takes a single word and would refuse
    // the coordinates.
    int32_t x, y;
    if (!need(3, 3) || !ToInt(w[2], x) || !ToInt(w[3], y)) return bad("usage: print pixel X Y");
    qw::Application().ProcessMessages();
    const qw::PixelBuffer* s = qw::GetWindowSurface(e.Handle());
    if (!s || x < 0 || y < 0 || x >= s->Width() || y >= s->Height())
      return bad("pixel " + w[2] + " " + w[3] + " is outside the client area");
    qw::TColor c = qw::ColorOf(s->At(x, y));
    char hex[8];
    // The low byte of a TColor is red: 0x336699 has 99, 66 and 33 from low to high and prints as
    // #996633. That is seven characters, and the terminating null fills hex.
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", unsigned(c & 0xFF), unsigned((c >> 8) & 0xFF),
                  unsigned((c >> 16) & 0xFF));
    out << "pixel " << x << " " << y << " " << hex << "\n";
  } else if (cmd == "print") {
    if (!need(1, 1)) return bad("usage: print WHAT");
    const std::string& what = w[1];
    if (what == "caret") {
      out << "caret " << e.CurposX() << " " << e.CurposY() << "\n";
    } else if (what == "rows") {
      int32_t n = e.axLinesCount();
      out << "rows " << n << "\n";
      for (int32_t i = 0; i < n; ++i) out << Row(e.axLines(i)) << "\n";
    } else if (what == "text") {
      out << "text " << Row(e.Text()) << "\n";
    } else if (what == "code") {
      out << "code " << qw::CharCodeToken(e.axCharCode()) << " " << qw::EOLCodeToken(e.axEOLCode()) << "\n";
    } else if (what == "view") {
      out << "view " << e.ClOffsetY() << " " << e.ClOffsetX() << "\n";
    } else if (what == "metrics") {
      out << "metrics " << e.FontWidth() << " " << e.FontHeight() << " " << e.LineHeight() << " " << e.ClLineCount()
          << " " << e.DwclientX() << " " << e.DwclientY() << "\n";
    } else if (what == "host") {
      out << "host " << host_->ClientWidth() << " " << host_->ClientHeight() << "\n";
    } else if (what == "messages") {
      const auto& boxes = backend_.message_boxes.boxes;
      out << "messages " << boxes.size() << "\n";
      for (const auto& b : boxes) out << Row(b.text) << "\n";
    } else if (const Property* p = FindProperty(what)) {
      // Prints the table's spelling, so `print wordwrap` answers with WordWrap.
      out << p->name << " " << p->get(e) << "\n";
    } else {
      return bad("nothing to print called " + what);
    }
  } else {
    return bad("unknown command: " + cmd);
  }
  // Lets posted work finish, so that the next line sees a settled control. Only the commands
  // matched in this chain get here, as the groups above return early.
  qw::Application().ProcessMessages();
  return ScriptStatus::kOk;
}

ScriptStatus Session::Run(std::istream& in, const std::string& name, std::ostream& out, std::ostream& err) {
  std::string line;
  // n also counts blank and comment lines, so `where` gives the true position in the script.
  for (int n = 1; std::getline(in, line); ++n) {
    const std::string where = name + ":" + std::to_string(n) + ": ";
    ScriptStatus s;
    // std::bad_alloc derives from std::exception, so its handler must stand first to give its own
    // message. Either way the script ends with kFailed instead of the exception leaving Run.
    try {
      s = RunLine(line, where, out, err);
    } catch (const std::bad_alloc&) {
      err << where << "out of memory\n";
      s = ScriptStatus::kFailed;
    } catch (const std::exception& x) {
      err << where << "failed: " << x.what() << "\n";
      s = ScriptStatus::kFailed;
    }
    if (s != ScriptStatus::kOk) return s;
  }
  return ScriptStatus::kOk;
}

}  // namespace qwnote

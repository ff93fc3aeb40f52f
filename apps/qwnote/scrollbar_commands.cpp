// SPDX-License-Identifier: MIT
// The standard scroll bars by mouse for qwnote scripts, pressed where a
// user would press, through the window system's input edge:
//
//   bar vert|horz up|down|pageup|pagedown [HOLD_MS]   press the arrow or the
//                          trough beside the thumb, hold it (the virtual
//                          clock runs), release
//   bar vert|horz drag AT  take the thumb by its middle and move it so
//                          that it starts AT pixels from the bar's start
//                          (the arrow cell included), then release
//   print bar vert|horz    bar vert|horz X Y W H arrow A thumb AT LENGTH pos POS
//                          (client coordinates; thumb 0 0: none)
#include "scrollbar_commands.h"

#include "qw/platform/window.h"
#include "textio.h"

namespace qwnote {
namespace {

bool BarOf(const std::string& s, int32_t& bar) {
  if (s == "vert")
    bar = qw::SB_VERT;
  else if (s == "horz")
    bar = qw::SB_HORZ;
  else
    return false;
  return true;
}

struct Bar {
  qw::TRect r;
  qw::ScrollBarView view;
  qw::ScrollBarGeometry parts;
  bool vertical = true;
  // The client point `along` pixels down or across the bar, on its middle.
  qw::TPoint At(int32_t along) const {
    return vertical ? qw::TPoint{(r.Left + r.Right) / 2, r.Top + along}
                    : qw::TPoint{r.Left + along, (r.Top + r.Bottom) / 2};
  }
};

bool Measure(qw::TQWEdit& e, int32_t bar, Bar& b) {
  b.r = qw::ScrollBarRect(e.Handle(), bar);
  if (b.r.Width() <= 0 || !qw::GetScrollBarView(e.Handle(), bar, b.view)) return false;
  b.vertical = bar == qw::SB_VERT;
  b.parts = b.vertical ? qw::LayoutScrollBar(b.r.Height(), b.r.Width(), b.view)
                       : qw::LayoutScrollBar(b.r.Width(), b.r.Height(), b.view);
  return true;
}

}  // namespace

std::optional<ScriptStatus> RunScrollBarCommand(qw::TQWEdit& e, qw::HeadlessBackend& backend,
                                                const std::vector<std::string>& w, const std::string& where,
                                                std::ostream& out, std::ostream& err) {
  const bool print = w.size() == 3 && w[0] == "print" && w[1] == "bar";
  if (w[0] != "bar" && !print) return std::nullopt;
  auto bad = [&](const std::string& why) {
    err << where << why << "\n";
    return ScriptStatus::kBadScript;
  };
  const char* usage = "usage: bar vert|horz up|down|pageup|pagedown [HOLD_MS] | bar vert|horz drag AT";
  int32_t bar;
  if (w.size() < 2 || !BarOf(w[print ? 2 : 1], bar)) return bad(print ? "usage: print bar vert|horz" : usage);
  qw::Application().ProcessMessages();
  Bar b;
  const bool shown = Measure(e, bar, b);
  const char* name = bar == qw::SB_VERT ? "vert" : "horz";
  if (print) {
    out << "bar " << name;
    if (!shown) {
      out << " hidden\n";
    } else {
      out << " " << b.r.Left << " " << b.r.Top << " " << b.r.Width() << " " << b.r.Height() << " arrow "
          << b.parts.arrow << " thumb " << b.parts.thumb_at << " " << b.parts.thumb << " pos " << b.view.pos << "\n";
    }
    return ScriptStatus::kOk;
  }
  if (w.size() < 3 || w.size() > 4) return bad(usage);
  if (!shown) {
    err << where << "the " << name << " bar is hidden\n";
    return ScriptStatus::kFailed;
  }
  qw::IUserInput& in = qw::UserInput();
  const int32_t len = b.vertical ? b.r.Height() : b.r.Width();
  const qw::HWND h = e.Handle();
  int32_t n = 0;
  if (w[2] == "drag") {
    if (w.size() != 4 || !ToInt(w[3], n)) return bad(usage);
    if (b.parts.thumb == 0) {
      err << where << "the " << name << " bar has no thumb\n";
      return ScriptStatus::kFailed;
    }
    const qw::TPoint from = b.At(b.parts.thumb_at + b.parts.thumb / 2);
    const qw::TPoint to = b.At(n + b.parts.thumb / 2);
    in.MouseDown(h, qw::MouseButton::Left, from.X, from.Y, {});
    // Through a point halfway, as a hand moves.
    in.MouseMove(h, (from.X + to.X) / 2, (from.Y + to.Y) / 2, {});
    in.MouseMove(h, to.X, to.Y, {});
    in.MouseUp(h, qw::MouseButton::Left, to.X, to.Y, {});
  } else {
    int32_t along;
    if (w[2] == "up")
      along = b.parts.arrow / 2;
    else if (w[2] == "down")
      along = len - 1 - b.parts.arrow / 2;
    else if (w[2] == "pageup")
      along = (b.parts.arrow + b.parts.thumb_at) / 2;
    else if (w[2] == "pagedown")
      along = (b.parts.thumb_at + b.parts.thumb + len - b.parts.arrow) / 2;
    else
      return bad(usage);
    if (w.size() == 4 && (!ToInt(w[3], n) || n < 0)) return bad(usage);
    const qw::TPoint p = b.At(along);
    in.MouseDown(h, qw::MouseButton::Left, p.X, p.Y, {});
    if (n > 0) backend.clock.Advance(n);
    in.MouseUp(h, qw::MouseButton::Left, p.X, p.Y, {});
  }
  qw::Application().ProcessMessages();
  return ScriptStatus::kOk;
}

}  // namespace qwnote

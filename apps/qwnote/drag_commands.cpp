// SPDX-License-Identifier: MIT
// Drag and drop and touch for qwnote scripts, through the window system's
// input edge and the headless drag loop. Points are pixels of the host
// window, where control 1 sits at the left and control 2 (made by the
// first `control 2`) at its right:
//
//   control 1|2                      the control later commands act on
//   drag X1 Y1 X2 Y2 [ctrl] [cancel] press at (X1, Y1) inside a selection,
//                                    move to (X2, Y2), drop (or Escape)
//   drop-text X Y TEXT [ctrl]        text dragged in from another program
//   drop-files X Y FILE...           files dragged in; prints "files A|B"
//   tap X Y | hold X Y               a finger's tap, its press-and-hold
//   touchdrag X1 Y1 X2 Y2            a finger down on (X1, Y1) moved to
//                                    (X2, Y2), held still and lifted
//   flick X1 Y1 X2 Y2 MS             the same move in MS ms, lifted while
//                                    moving (inertia runs on `advance`)
//   pan DX DY                        a touchdrag from the control's middle
//   print markers                    the touch mode and its markers
#include "drag_commands.h"

#include <algorithm>
#include <ostream>

#include "qw/platform/drag.h"
#include "textio.h"

namespace qwnote {
namespace {

constexpr int32_t kPointerRange = 32767;

const char* ModeName(qw::TTouchMode m) {
  switch (m) {
    case qw::toNone: return "none";
    case qw::toPoint: return "point";
    case qw::toSelect: return "select";
    case qw::toDragMove: return "dragmove";
    case qw::toSelectDragMove: return "selectdragmove";
  }
  return "?";
}

}  // namespace

DragCommands::DragCommands(qw::TForm& host, qw::TQWEdit& first, qw::HeadlessBackend& backend)
    : host_(host), first_(first), backend_(backend), current_(&first) {
  Hook(first_);
}

DragCommands::~DragCommands() = default;

void DragCommands::Hook(qw::TQWEdit& e) {
  e.OnOLEDropFiles = [this](qw::TObject*, const qw::String& files) { dropped_files_ = ToUtf8(files); };
}

qw::TQWEdit& DragCommands::Second() {
  if (!second_) {
    second_ = std::make_unique<qw::TQWEdit>(nullptr);
    second_->SetParent(&host_);
    second_->SetDragMode(first_.DragMode());
    second_->SetBounds(first_.Left() + first_.Width(), first_.Top(), first_.Width(), first_.Height());
    host_.SetClientSize(first_.Width() * 2, std::max(host_.ClientHeight(), first_.Height()));
    second_->HandleNeeded();
    Hook(*second_);
    qw::Application().ProcessMessages();
  }
  return *second_;
}

qw::TQWEdit* DragCommands::At(int32_t x, int32_t y, int32_t& cx, int32_t& cy) {
  for (qw::TQWEdit* e : {&first_, second_.get()}) {
    if (!e) continue;
    if (x >= e->Left() && x < e->Left() + e->Width() && y >= e->Top() && y < e->Top() + e->Height()) {
      cx = x - e->Left();
      cy = y - e->Top();
      return e;
    }
  }
  return nullptr;
}

std::optional<ScriptStatus> DragCommands::Run(const std::vector<std::string>& w, const std::string& line,
                                              const std::string& where, std::ostream& out, std::ostream& err) {
  const std::string& cmd = w[0];
  auto bad = [&](const std::string& why) {
    err << where << why << "\n";
    return ScriptStatus::kBadScript;
  };
  qw::IUserInput& in = qw::UserInput();
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // A pointer position holds 16 bits a coordinate; a value past that is
  // pulled in at once, so that nothing later adds past 2^31.
  auto pointer = [](int32_t& v) { v = std::clamp(v, -kPointerRange, kPointerRange); };
  auto point = [&](size_t i, int32_t& x, int32_t& y) {
    if (w.size() <= i + 1 || !ToInt(w[i], x) || !ToInt(w[i + 1], y)) return false;
    pointer(x);
    pointer(y);
    return true;
  };

  if (cmd == "control") {
    if (w.size() != 2 || (w[1] != "1" && w[1] != "2")) return bad("usage: control 1|2");
    const bool made = w[1] == "2" && !second_;
    current_ = w[1] == "1" ? &first_ : &Second();
    if (made) out << "control 2 at " << second_->Left() << " " << second_->Top() << "\n";
    return ScriptStatus::kOk;
  }
  // The OLE mode's drop target is registered when a window is made, so a
  // control switched to it since has its window made again.
  for (qw::TQWEdit* e : {&first_, second_.get()}) {
    if (e && e->DragMode() == qw::dmOLEAuto && !e->DropTarget() && e->HandleAllocated()) {
      e->RecreateWnd();
      e->HandleNeeded();
    }
  }
  if (cmd == "drag") {
    bool ctrl = false, cancel = false, flags_ok = true;
    for (size_t i = 5; i < w.size(); ++i) {
      if (w[i] == "ctrl")
        ctrl = true;
      else if (w[i] == "cancel")
        cancel = true;
      else
        flags_ok = false;
    }
    if (!point(1, x1, y1) || !point(3, x2, y2) || !flags_ok) return bad("usage: drag X1 Y1 X2 Y2 [ctrl] [cancel]");
    int32_t sx = 0, sy = 0, tx = 0, ty = 0;
    qw::TQWEdit* from = At(x1, y1, sx, sy);
    if (!from) return bad("drag: no control at " + w[1] + " " + w[2]);
    qw::TQWEdit* to = At(x2, y2, tx, ty);
    qw::InputModifiers mods;
    mods.ctrl = ctrl;
    // Planned for an OLE drag, which runs inside the press.
    qw::DragStep over;
    over.hwnd = to ? to->Handle() : 0;
    over.x = to ? tx : x2;
    over.y = to ? ty : y2;
    over.mods = mods;
    qw::DragStep end = over;
    end.left = false;
    end.escape = cancel;
    end.left = cancel;
    backend_.drag.plan = {over, end};
    int32_t runs = backend_.drag.runs;
    in.MouseDown(from->Handle(), qw::MouseButton::Left, sx, sy, {});
    if (backend_.drag.runs == runs) {
      // The platform drag within the control: moves and the release go to it.
      backend_.drag.plan.clear();
      int32_t lx = x2 - from->Left(), ly = y2 - from->Top();
      in.MouseMove(from->Handle(), lx, ly, mods);
      if (cancel) in.KeyDown(qw::VK_ESCAPE, mods);
      in.MouseUp(from->Handle(), qw::MouseButton::Left, lx, ly, mods);
      if (cancel) in.KeyUp(qw::VK_ESCAPE, {});
    }
    if (ctrl) in.KeyUp(qw::VK_CONTROL, {});
    qw::Application().ProcessMessages();
    return ScriptStatus::kOk;
  }
  if (cmd == "drop-text" || cmd == "drop-files") {
    const bool text = cmd == "drop-text";
    if (!point(1, x1, y1) || w.size() < 4) return bad("usage: " + cmd + (text ? " X Y TEXT [ctrl]" : " X Y FILE..."));
    int32_t cx = 0, cy = 0;
    qw::TQWEdit* e = At(x1, y1, cx, cy);
    if (!e) return bad(cmd + ": no control at " + w[1] + " " + w[2]);
    qw::DragData d;
    qw::InputModifiers mods;
    if (text) {
      if (w.size() > 5 || (w.size() == 5 && w[4] != "ctrl")) return bad("usage: drop-text X Y TEXT [ctrl]");
      mods.ctrl = w.size() == 5;
      d.has_text = true;
      d.text = FromUtf8(Unescape(w[3]));
    } else {
      for (size_t i = 3; i < w.size(); ++i) d.files.push_back(FromUtf8(w[i]));
    }
    dropped_files_.clear();
    const uint32_t allowed = qw::DROPEFFECT_COPY | qw::DROPEFFECT_MOVE;
    uint32_t effect = in.DragEnter(e->Handle(), d, cx, cy, mods, allowed);
    if (effect != qw::DROPEFFECT_NONE) {
      in.DragOver(e->Handle(), cx, cy, mods, allowed);
      effect = in.Drop(e->Handle(), d, cx, cy, mods, allowed);
    } else {
      in.DragLeave(e->Handle());
    }
    if (mods.ctrl) in.KeyUp(qw::VK_CONTROL, {});
    qw::Application().ProcessMessages();
    if (effect == qw::DROPEFFECT_NONE) {
      err << where << cmd << ": the control refused the drop\n";
      return ScriptStatus::kFailed;
    }
    if (!text) out << "files " << dropped_files_ << "\n";
    return ScriptStatus::kOk;
  }
  if (cmd == "tap" || cmd == "hold") {
    if (w.size() != 3 || !point(1, x1, y1)) return bad("usage: " + cmd + " X Y");
    int32_t cx = 0, cy = 0;
    qw::TQWEdit* e = At(x1, y1, cx, cy);
    if (!e) return bad(cmd + ": no control at " + w[1] + " " + w[2]);
    // The window system makes a click of a short touch and a right click
    // of a long one, both marked as made from touch.
    qw::HeadlessFinger finger(backend_.clock);
    if (cmd == "tap")
      finger.Tap(e->Handle(), cx, cy);
    else
      finger.Hold(e->Handle(), cx, cy);
    qw::Application().ProcessMessages();
    return ScriptStatus::kOk;
  }
  if (cmd == "touchdrag" || cmd == "pan" || cmd == "flick") {
    int32_t cx = 0, cy = 0;
    int32_t ms = 0;
    qw::TQWEdit* e = nullptr;
    if (cmd != "pan") {
      const bool flick = cmd == "flick";
      if (w.size() != (flick ? 6u : 5u) || !point(1, x1, y1) || !point(3, x2, y2) || (flick && !ToInt(w[5], ms)) ||
          ms < 0)
        return bad(flick ? "usage: flick X1 Y1 X2 Y2 MS" : "usage: touchdrag X1 Y1 X2 Y2");
      e = At(x1, y1, cx, cy);
      if (!e) return bad(cmd + ": no control at " + w[1] + " " + w[2]);
      x2 = cx + (x2 - x1);
      y2 = cy + (y2 - y1);
    } else {
      int32_t dx = 0, dy = 0;
      if (w.size() != 3 || !ToInt(w[1], dx) || !ToInt(w[2], dy)) return bad("usage: pan DX DY");
      pointer(dx);
      pointer(dy);
      e = current_;
      // From the middle of the client area, away from the markers.
      cx = e->ClientWidth() / 2;
      cy = e->ClientHeight() / 2;
      x2 = cx + dx;
      y2 = cy + dy;
    }
    // A finger moving a few pixels at a time; held still before it lifts
    // unless it flicks, so that only a flick goes on by itself.
    qw::HeadlessFinger(backend_.clock).Drag(e->Handle(), cx, cy, x2, y2, cmd == "flick" ? ms : -1);
    qw::Application().ProcessMessages();
    return ScriptStatus::kOk;
  }
  if (cmd == "print" && w.size() == 2 && w[1] == "markers") {
    qw::TQWEdit& e = *current_;
    out << "touch " << ModeName(e.TouchMode());
    if (e.TouchMode() != qw::toNone) {
      out << " caret " << e.CurposX() << " " << e.CurposY();
      if (e.TouchMode() == qw::toSelect) out << " anchor " << e.GCurposX() << " " << e.GCurposY();
    }
    out << "\n";
    return ScriptStatus::kOk;
  }
  (void)line;
  return std::nullopt;
}

}  // namespace qwnote

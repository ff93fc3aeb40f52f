// SPDX-License-Identifier: MIT
// Frames composed from what changed since the last one: after every step
// the window's image is the one a whole composition of the same frame
// gives, and the changed rectangle the backend reports bounds exactly the
// pixels that differ from the image before.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "qw/platform/ime.h"
#include "qw/platform/imm.h"
#include "qw/platform/ui.h"
#include "ui_robot.h"

namespace qw {
namespace {

struct Presented {
  bool same_as_whole = false;
  TRect changed;  // as the backend reported it
  TRect differs;  // the pixels that differ from the image before
};

// The bounds of the pixels that differ; the whole of `b` for another size.
TRect DiffBounds(const PixelBuffer& a, const PixelBuffer& b) {
  // The first frame is compared with an empty buffer and so counts as wholly changed. Returning
  // here also keeps the loop from reading outside a smaller `a`.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return b.Bounds();
  TRect out;
  // Each pixel adds a 1 by 1 rectangle, so right and bottom are exclusive: differences at (10,10)
  // and (19,13) give {10, 10, 20, 14}. Equal images leave `out` empty.
  for (int32_t y = 0; y < b.Height(); ++y)
    for (int32_t x = 0; x < b.Width(); ++x)
      if (a.At(x, y) != b.At(x, y)) out = UnionBounds(out, {x, y, x + 1, y + 1});
  return out;
}

bool SamePixels(const PixelBuffer& a, const PixelBuffer& b) {
  // The sizes must be compared first, because std::equal reads as many pixels from `b` as `a`
  // holds.
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::equal(a.Data(), a.Data() + size_t(a.Width()) * size_t(a.Height()), b.Data());
}

// Presents every frame to the composer under test and, whole, to a fresh
// one, and notes how they compare.
class CheckingHost : public IWindowHost {
 public:
  void Present(const WindowFrame& f) override {
    // Image() gives a pointer into the composer, so the old pixels are copied before Present can
    // replace them. It is null until the window has had a frame.
    const PixelBuffer* last = composer.Image(f.hwnd);
    PixelBuffer before = last ? *last : PixelBuffer();
    composer.Present(f);
    // A new composer for each frame has no earlier image to build on, and resetting `changed` to
    // its default asks for the whole frame, which makes this the reference image.
    HeadlessWindows whole;
    WindowFrame all = f;
    all.changed = WindowFrame{}.changed;
    whole.Present(all);
    const PixelBuffer& now = *composer.Image(f.hwnd);
    frames.push_back({SamePixels(now, *whole.Image(f.hwnd)), composer.Changed(f.hwnd), DiffBounds(before, now)});
  }
  void WindowDestroyed(HWND hwnd) override { composer.WindowDestroyed(hwnd); }
  HeadlessWindows composer;
  std::vector<Presented> frames;
};

class CheckingBackend : public HeadlessBackend {
 public:
  // Replacing the window host alone routes the frames through the checks and leaves the rest of
  // the headless backend as it is.
  IWindowHost& Windows() override { return host; }
  CheckingHost host;
};

// A client of one colour with a red mark, bordered, with both bars.
class Board : public TCustomControl {
 public:
  explicit Board(TComponent* owner) : TCustomControl(owner) {}
  ~Board() override { DestroyHandle(); }
  void Paint() override {
    Canvas().Brush().SetColor(clWhite);
    Canvas().FillRect(ClientRect());
    Canvas().Brush().SetColor(clRed);
    Canvas().FillRect(mark);
  }
  TRect mark{0, 0, 0, 0};

 protected:
  // The base class fills in the styles first; the bars and the edge are then added to them with
  // |=, which keeps what it chose.
  void CreateParams(TCreateParams& p) override {
    TCustomControl::CreateParams(p);
    p.Style |= WS_VSCROLL | WS_HSCROLL;
    p.ExStyle |= WS_EX_CLIENTEDGE;
  }
};

constexpr int32_t kBorder = 2;
// Steps give client coordinates, while the backend reports them in the window's image, which
// starts at the border: {10, 10, 20, 14} becomes {12, 12, 22, 16}.
TRect InWindow(TRect r) { return {r.Left + kBorder, r.Top + kBorder, r.Right + kBorder, r.Bottom + kBorder}; }

TEST(FrameComposition, EachFrameIsTheWholeCompositionAndReportsExactlyWhatChanged) {
  test::UiRobot robot;
  CheckingBackend checking;
  SetBackend(&checking);
  Board board(nullptr);
  HeadlessBackend elsewhere;
  // Only a marker, compared by equality; the real bounds are read from the image, since they
  // include the border and bars.
  const TRect kEverything{-1, -1, -1, -1};  // the whole image, for a new layout

  struct Step {
    const char* what;
    std::function<void()> act;
    std::optional<TRect> changed;  // client coordinates; none: not checked
  };
  // The steps share one board and build on each other, so their order matters. Moving the caret
  // from {40, 20, 42, 36} to {60, 30, 62, 46}, for example, must report both places, {40, 20, 62,
  // 46}, which holds only after the step that shows it.
  const Step steps[] = {
      {"the first frame",
       [&] {
         robot.Place(board, 0, 0, 120, 90);
         robot.Focus(board);
       },
       kEverything},
      {"a mark painted",
       [&] {
         board.mark = {10, 10, 20, 14};
         // The whole client is invalidated, yet only the mark is expected: repainting a pixel in
         // its old colour is no change.
         InvalidateRect(board.Handle(), nullptr, false);
       },
       TRect{10, 10, 20, 14}},
      {"all painted again, the same", [&] { InvalidateRect(board.Handle(), nullptr, false); }, TRect{}},
      {"drawn outside the paint cycle",
       [&] {
         board.Canvas().Brush().SetColor(clBlue);
         board.Canvas().FillRect({30, 5, 34, 9});
       },
       TRect{30, 5, 34, 9}},
      {"text drawn outside the paint cycle", [&] { board.Canvas().TextOut(4, 50, u"Ab日本"); }, std::nullopt},
      {"lines drawn",
       [&] {
         TCanvas& c = board.Canvas();
         c.Pen().SetColor(clBlack);
         c.Pen().SetWidth(1);
         c.MoveTo(70, 60);
         c.LineTo(90, 70);
         c.Pen().SetWidth(5);
         c.MoveTo(20, 40);
         c.LineTo(40, 40);
         c.Pen().SetWidth(1);
       },
       std::nullopt},
      {"a polygon and a pixel",
       [&] {
         board.Canvas().Brush().SetColor(clTeal);
         board.Canvas().Polygon({{80, 10}, {95, 12}, {85, 25}});
         board.Canvas().SetPixel(3, 3, clBlack);
       },
       std::nullopt},
      {"scrolled down by 4", [&] { ScrollWindow(board.Handle(), 0, -4, nullptr, nullptr); }, std::nullopt},
      {"the caret shown",
       [&] {
         CreateCaret(board.Handle(), 0, 2, 16);
         SetCaretPos(40, 20);
         ShowCaret(board.Handle());
       },
       TRect{40, 20, 42, 36}},
      {"the caret moved", [&] { SetCaretPos(60, 30); }, TRect{40, 20, 62, 46}},
      {"the caret's place painted over",
       [&] {
         // The mark covers only the upper part of the caret at {60, 30, 62, 46}. The caret must
         // stay on top, as the next step expects its full rectangle to change when it is hidden.
         board.mark = {50, 25, 70, 40};
         InvalidateRect(board.Handle(), nullptr, false);
       },
       std::nullopt},
      {"the caret hidden", [&] { HideCaret(board.Handle()); }, TRect{60, 30, 62, 46}},
      {"a composition over the client",
       [&] {
         SetCompositionPoint(board.Handle(), {8, 40});
         robot.CompositionStart();
         robot.CompositionUpdate(u"にほん");
       },
       std::nullopt},
      {"the composition changed", [&] { robot.CompositionUpdate(u"日本"); }, std::nullopt},
      {"the composition over", [&] { robot.CompositionEnd(); }, std::nullopt},
      {"the thumb moved",
       [&] {
         // The range is set without a redraw, so the redraw asked for by SetScrollPos shows both
         // changes.
         SetScrollRange(board.Handle(), SB_VERT, 0, 10, false);
         SetScrollPos(board.Handle(), SB_VERT, 10, true);
       },
       std::nullopt},
      {"frames shown by another backend meanwhile",
       [&] {
         // The black square is presented to the other backend. Back on the checked one, only the
         // small mark is invalidated, but the composer's older image must catch up with the square
         // too, or it differs from the whole composition.
         SetBackend(&elsewhere);
         board.Canvas().Brush().SetColor(clBlack);
         board.Canvas().FillRect({0, 0, 8, 8});
         robot.Process();
         SetBackend(&checking);
         board.mark = {20, 60, 24, 64};
         InvalidateRect(board.Handle(), &board.mark, false);
       },
       std::nullopt},
      {"a bar hidden", [&] { ShowScrollBar(board.Handle(), SB_HORZ, false); }, kEverything},
      {"resized", [&] { robot.Resize(board, 100, 80); }, kEverything},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Cleared so that the checks see this step's frames alone. A step that changes no pixel must
    // still present one, or the assertion below fails.
    checking.host.frames.clear();
    step.act();
    robot.Process();
    ASSERT_FALSE(checking.host.frames.empty());
    for (const Presented& p : checking.host.frames) {
      EXPECT_TRUE(p.same_as_whole);
      // The union equals the reported rectangle only when every differing pixel lies inside it. A
      // step's earlier frames may report more than differs; its last is held to the exact bounds
      // unless the layout changed.
      EXPECT_EQ(UnionBounds(p.changed, p.differs), p.changed) << "a changed pixel was not reported";
    }
    const Presented& last = checking.host.frames.back();
    if (step.changed == kEverything) {
      EXPECT_EQ(last.changed, checking.host.composer.Image(board.Handle())->Bounds());
    } else if (step.changed) {
      // An empty rectangle must not be shifted: InWindow would turn {0, 0, 0, 0} into {2, 2, 2,
      // 2}, which no longer equals TRect{}.
      EXPECT_EQ(last.changed, step.changed->IsEmpty() ? TRect{} : InWindow(*step.changed));
      EXPECT_EQ(last.changed, last.differs);
    } else {
      EXPECT_EQ(last.changed, last.differs);
    }
  }
  // Caret and window go while the checking backend is still installed, so its composer hears of
  // the destruction. The robot's backend is put back last, before the local ones it replaces go
  // out of scope.
  ResetImmState();
  DestroyCaret();
  board.DestroyHandle();
  SetBackend(&robot.backend);
}

}  // namespace
}  // namespace qw

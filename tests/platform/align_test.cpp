// SPDX-License-Identifier: MIT
// Children laid out by Align, Anchors and Constraints as their parent's
// client size changes, and the host's resize reaching them.
#include <gtest/gtest.h>

#include "qw/platform/ui.h"
#include "ui_robot.h"

namespace qw {
namespace {

struct Bounds {
  int32_t l, t, w, h;
  friend bool operator==(const Bounds&, const Bounds&) = default;
};
std::ostream& operator<<(std::ostream& o, const Bounds& b) {
  return o << b.l << "," << b.t << " " << b.w << "x" << b.h;
}
Bounds Of(const TWinControl& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }

// A 200x100 parent with a 20x10 child at 30,40, then resized.
struct Case {
  const char* name;
  TAlign align;
  TAnchors anchors;
  TSizeConstraints limits;
  int32_t pw, ph;
  Bounds want;
};

TEST(Align, ChildBoundsFollowTheParentsClientSize) {
  const Case cases[] = {
      {"client fills", alClient, kDefaultAnchors, {}, 300, 150, {0, 0, 300, 150}},
      {"client within limits", alClient, kDefaultAnchors, {0, 0, 250, 120}, 300, 150, {0, 0, 250, 120}},
      {"client at its minimum", alClient, kDefaultAnchors, {80, 60, 0, 0}, 50, 30, {0, 0, 80, 60}},
      {"top keeps its height", alTop, kDefaultAnchors, {}, 300, 150, {0, 0, 300, 10}},
      {"bottom", alBottom, kDefaultAnchors, {}, 300, 150, {0, 140, 300, 10}},
      {"left keeps its width", alLeft, kDefaultAnchors, {}, 300, 150, {0, 0, 20, 150}},
      {"right", alRight, kDefaultAnchors, {}, 300, 150, {280, 0, 20, 150}},
      {"none stays", alNone, kDefaultAnchors, {}, 300, 150, {30, 40, 20, 10}},
      {"right and bottom move", alNone, TAnchors{akRight, akBottom}, {}, 300, 150, {130, 90, 20, 10}},
      {"all four stretch", alNone, TAnchors{akLeft, akTop, akRight, akBottom}, {}, 300, 150, {30, 40, 120, 60}},
      {"stretch stops at nothing", alNone, TAnchors{akLeft, akTop, akRight, akBottom}, {}, 100, 50, {30, 40, 0, 0}},
      {"stretch within limits", alNone, TAnchors{akLeft, akTop, akRight}, {0, 0, 50, 0}, 300, 150, {30, 40, 50, 10}},
      {"none of a pair: centred", alNone, TAnchors{}, {}, 300, 150, {80, 65, 20, 10}},
  };
  for (const Case& c : cases) {
    TForm parent;
    parent.SetClientSize(200, 100);
    TWinControl child(nullptr);
    child.SetParent(&parent);
    child.SetBounds(30, 40, 20, 10);
    child.SetConstraints(c.limits);
    child.SetAnchors(c.anchors);
    child.SetAlign(c.align);
    parent.SetClientSize(c.pw, c.ph);
    EXPECT_EQ(Of(child), c.want) << c.name;
  }
}

TEST(Align, DockedChildrenShareTheClientInOrder) {
  TForm parent;
  parent.SetClientSize(200, 100);
  TWinControl client(nullptr), top(nullptr), left(nullptr), bottom(nullptr);
  // Made in an order unlike the docking order: the edges go first.
  for (auto [c, a] : {std::pair{&client, alClient}, {&top, alTop}, {&left, alLeft}, {&bottom, alBottom}}) {
    c->SetParent(&parent);
    c->SetBounds(0, 0, 30, 20);
    c->SetAlign(a);
  }
  parent.SetClientSize(300, 200);
  EXPECT_EQ(Of(top), (Bounds{0, 0, 300, 20}));
  EXPECT_EQ(Of(bottom), (Bounds{0, 180, 300, 20}));
  EXPECT_EQ(Of(left), (Bounds{0, 20, 30, 160}));
  EXPECT_EQ(Of(client), (Bounds{30, 20, 270, 160}));
  // Too small for the edges: the edges keep their own size (overlapping,
  // so that it is back when the parent grows), the client gets nothing.
  parent.SetClientSize(20, 30);
  EXPECT_EQ(Of(client).w, 0);
  EXPECT_EQ(Of(client).h, 0);
  EXPECT_EQ(Of(bottom), (Bounds{0, 10, 20, 20}));
  parent.SetClientSize(300, 200);
  EXPECT_EQ(Of(client), (Bounds{30, 20, 270, 160}));
}

TEST(Align, ConstraintsClampWhatTheUserSets) {
  TWinControl c(nullptr);
  c.SetConstraints({40, 0, 100, 50});
  c.SetBounds(0, 0, 500, 500);
  EXPECT_EQ(Of(c), (Bounds{0, 0, 100, 50}));
  c.SetBounds(0, 0, 10, 10);
  EXPECT_EQ(Of(c), (Bounds{0, 0, 40, 10}));
  c.SetConstraints({0, 20, 0, 0});  // applies at once
  EXPECT_EQ(Of(c), (Bounds{0, 0, 40, 20}));
  c.SetConstraints({60, 0, 30, 0});  // the minimum wins a contradiction
  EXPECT_EQ(Of(c).w, 60);
}

TEST(Align, BevelDefaults) {
  TWinControl c(nullptr);
  EXPECT_EQ(c.BevelEdges(), (TBevelEdges{beLeft, beTop, beRight, beBottom}));
  EXPECT_EQ(c.BevelInner(), bvRaised);
  EXPECT_EQ(c.BevelOuter(), bvLowered);
  EXPECT_EQ(c.BevelKind(), bkNone);
  EXPECT_EQ(c.Align(), alNone);
  EXPECT_EQ(c.Anchors(), kDefaultAnchors);
}

// With windows made: the child's window gets the new client size, and a
// host resizing the child's window resizes the parent it is docked in.
TEST(Align, WindowsFollowTheHostsResize) {
  test::UiRobot robot;
  TForm& form = robot.Host(200, 100);
  TCustomControl docked(nullptr), plain(nullptr);
  robot.Place(docked, 0, 0, 50, 50);
  docked.SetAlign(alClient);
  EXPECT_EQ(docked.ClientWidth(), 200);
  UserInput().Resized(docked.Handle(), 320, 240);
  EXPECT_EQ(form.ClientWidth(), 320);
  EXPECT_EQ(form.ClientHeight(), 240);
  EXPECT_EQ(Of(docked), (Bounds{0, 0, 320, 240}));
  EXPECT_EQ(docked.ClientWidth(), 320);
  // Undocked with the usual anchors: the host sizes the control itself.
  robot.Place(plain, 10, 10, 50, 50);
  UserInput().Resized(plain.Handle(), 70, 60);
  EXPECT_EQ(Of(plain), (Bounds{10, 10, 70, 60}));
  EXPECT_EQ(form.ClientWidth(), 320);
}

}  // namespace
}  // namespace qw

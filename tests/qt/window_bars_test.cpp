// SPDX-License-Identifier: MIT
// qwnote's window and the mouse: the horizontal bar shown whole above the
// status bar, the wheel, and the right-click menu.
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTest>

#include "window_fixture.h"

namespace qw {
namespace {

TEST_F(LiveWindowTest, TheHorizontalBarLiesWholeAboveTheStatusBar) {
  String text;
  for (int i = 0; i < 200; ++i) text += u"line " + String(300, u'x') + u"\r\n";
  if (window->Edit().WordWrap()) Action("Word Wrap")->trigger();
  window->Edit().SetText(text);
  Settle();
  const QRect host = window->Host().geometry();
  const QRect status = window->statusBar()->geometry();
  const qreal dpr = window->Host().devicePixelRatioF();
  EXPECT_LE(host.bottom(), status.top()) << host.bottom() << " " << status.top();
  // The control's window is the host's whole size, so its bars show.
  EXPECT_EQ(window->Edit().Height(), int(std::lround(host.height() * dpr)));
  EXPECT_EQ(window->Edit().Width(), int(std::lround(host.width() * dpr)));
  const TRect bar = ScrollBarRect(window->Edit().Handle(), SB_HORZ);
  EXPECT_EQ(bar.Height(), GetSystemMetrics(SM_CYHSCROLL));
}

// The wheel scrolls the view; the caret keeps its place in the text.
TEST_F(LiveWindowTest, TheWheelScrollsTheViewNotTheCaret) {
  String text;
  for (int i = 0; i < 300; ++i) text += u"row\r\n";
  window->Edit().SetText(text);
  window->Host().setFocus();
  Settle();
  UserInput().Wheel(window->Edit().Handle(), 20, 20, -120 * 3, {}, false);
  Settle();
  EXPECT_GT(window->Edit().ClOffsetY(), 0);
  EXPECT_EQ(window->Edit().CurposY(), 0);
}

// A right click opens the control's menu, with Reconvert only while
// there is a selection.
TEST_F(LiveWindowTest, ARightClickOpensTheEditMenu) {
  window->Edit().SetText(u"右クリック\r\n");
  window->Host().setFocus();
  Settle();
  QStringList items;
  window->context_menu_shown = [&](QMenu& m) {
    items.clear();
    for (QAction* a : m.actions())
      if (!a->isSeparator()) items << a->text() + (a->isEnabled() ? "" : " (off)");
    QTimer::singleShot(0, &m, &QMenu::close);
  };
  const HWND h = window->Edit().Handle();
  UserInput().MouseDown(h, MouseButton::Right, 30, 8, {});
  UserInput().MouseUp(h, MouseButton::Right, 30, 8, {});
  Settle();
  EXPECT_EQ(items.join(", "), "Undo, Redo, Cut (off), Copy (off), Paste, Delete (off), Select All");
  window->Edit().SelectAll();
  UserInput().MouseDown(h, MouseButton::Right, 30, 8, {});
  UserInput().MouseUp(h, MouseButton::Right, 30, 8, {});
  Settle();
  EXPECT_EQ(items.join(", "), "Undo, Redo, Cut, Copy, Paste, Delete, Select All, Reconvert");
}

}  // namespace
}  // namespace qw

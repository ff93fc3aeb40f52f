// The scroll bars of qwnote's window: both shown whole above the status
// bar, and pressed through the window's own widget.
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

}  // namespace
}  // namespace qw

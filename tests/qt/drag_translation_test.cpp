// SPDX-License-Identifier: MIT
// Drops from other programs: Qt's drag events in, the inbound drag calls
// out, with text/plain as text and text/uri-list as the file list.
#include <gtest/gtest.h>

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "qw/platform/messages.h"
#include "qw/platform/qt.h"
#include "recording_input.h"

namespace qw {
namespace {

// Answers every drag call with `effect`, and keeps the data it saw.
class Answering : public test::RecordingInput {
 public:
  // The base class logs the call for Joined() and its own answer is dropped, so the translator
  // sees whatever effect the test set last.
  uint32_t DragEnter(HWND h, const DragData& d, int32_t x, int32_t y, InputModifiers m, uint32_t e) override {
    seen = d;
    allowed = e;
    RecordingInput::DragEnter(h, d, x, y, m, e);
    return effect;
  }
  // No data comes with this call, so seen keeps what the last enter or drop brought.
  uint32_t DragOver(HWND h, int32_t x, int32_t y, InputModifiers m, uint32_t e) override {
    RecordingInput::DragOver(h, x, y, m, e);
    return effect;
  }
  uint32_t Drop(HWND h, const DragData& d, int32_t x, int32_t y, InputModifiers m, uint32_t e) override {
    seen = d;
    RecordingInput::Drop(h, d, x, y, m, e);
    return effect;
  }
  uint32_t effect = DROPEFFECT_COPY, allowed = 0;
  DragData seen;
};

TEST(QtDrag, TextAndFilesReachTheWindowAndItsAnswerGoesBack) {
  Answering in;
  QtInputTranslator t(in, 0x100);
  // Scale 1 and an inset of 2 each way: the widget point (12, 22) is logged as 10,20.
  t.SetGeometry(1.0, 2, 2);
  QMimeData text;
  text.setText(QString::fromUtf8("日本語 text"));
  QPointF p(12, 22);
  QDragEnterEvent enter(p.toPoint(), Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::ControlModifier);
  // Both actions are offered but the window picks the move, so the event must carry the window's
  // choice and not the first action offered.
  in.effect = DROPEFFECT_MOVE;
  EXPECT_TRUE(t.Translate(enter));
  EXPECT_TRUE(enter.isAccepted());
  EXPECT_EQ(enter.dropAction(), Qt::MoveAction);
  EXPECT_EQ(in.allowed, DROPEFFECT_COPY | DROPEFFECT_MOVE);
  EXPECT_TRUE(in.seen.has_text);
  EXPECT_EQ(in.seen.text, u"日本語 text");
  QDragMoveEvent move(QPoint(14, 22), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  in.effect = DROPEFFECT_NONE;
  t.Translate(move);
  EXPECT_FALSE(move.isAccepted()) << "a window without a target refuses";
  QDragLeaveEvent leave;
  t.Translate(leave);

  QMimeData files;
  // The web address between the two local files has to be left out of the list, with the order of
  // the others kept.
  files.setUrls({QUrl::fromLocalFile(QString::fromUtf8("/tmp/a b/日本.txt")), QUrl("https://example.invalid/x"),
                 QUrl::fromLocalFile("/tmp/c.txt")});
  // Files win over text in the same data: has_text stays false below.
  files.setText("ignored");
  in.effect = DROPEFFECT_COPY;
  QDropEvent drop(p, Qt::CopyAction, &files, Qt::NoButton, Qt::NoModifier);
  t.Translate(drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
  EXPECT_FALSE(in.seen.has_text);
  EXPECT_EQ(in.seen.files, (std::vector<String>{u"/tmp/a b/日本.txt", u"/tmp/c.txt"}));
  // C marks the Ctrl held at the enter and - no modifier; the move to x 14 gives 12.
  EXPECT_EQ(in.Joined(), "dragenter 10,20 C; dragover 12,20 -; dragleave; drop 10,20 -");
}

}  // namespace
}  // namespace qw

// SPDX-License-Identifier: MIT
// Drags out of the Qt window: what the drag offers as MIME data, and how
// the control's text ends up for each answer a drag the platform ran can
// bring back (a drop on the same window through its drag events, another
// program's move or copy, a cancel), on qwnote's window in the OLE drag
// mode, where files dropped on the text open as on the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "qw/platform/ole.h"
#include "recording_input.h"
#include "window_main.h"

namespace qw {
namespace {

TEST(QtDragOut, OffersTextAsPlainTextAndFilesAsLocalUrls) {
  struct Case {
    const char* name;
    DragData data;
  } cases[] = {
      {"text with a line end and a pair", {true, u"日本語\r\n\U00020B9F x", {}}},
      {"files with spaces and Japanese", {false, u"", {u"/tmp/a b/日本.txt", u"/tmp/c.txt"}}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<QMimeData> m(MimeOfDragData(c.data));
    EXPECT_EQ(m->hasUrls(), !c.data.files.empty()) << c.name;
    DragData back = DragDataOfMime(*m);
    EXPECT_EQ(back.has_text, c.data.has_text) << c.name;
    EXPECT_EQ(back.text, c.data.text) << c.name;
    EXPECT_EQ(back.files, c.data.files) << c.name;
  }
  EXPECT_EQ(QtActionsOf(DROPEFFECT_COPY | DROPEFFECT_MOVE), Qt::CopyAction | Qt::MoveAction);
  EXPECT_EQ(EffectsOfQt(QtActionsOf(DROPEFFECT_COPY | DROPEFFECT_MOVE)), DROPEFFECT_COPY | DROPEFFECT_MOVE);
}

// Stands in for Qt's drag: takes what the drag offers and either drops it
// on a host widget through its drag events, as QDrag::exec does on this
// process's windows, or reports the answer of another program.
class PlatformDrag : public IDragLoop {
 public:
  void Run(IDragSteps& steps) override {
    offered = steps.Offered();
    allowed = steps.AllowedEffects();
    if (!drop_on) {
      steps.Finished(answer);
      return;
    }
    std::unique_ptr<QMimeData> m(MimeOfDragData(offered));
    Qt::DropActions actions = QtActionsOf(allowed);
    QDragEnterEvent enter(drop_at, actions, m.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(drop_on, &enter);
    QDragMoveEvent move(drop_at, actions, m.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(drop_on, &move);
    QDropEvent drop(drop_at, actions, m.get(), Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(drop_on, &drop);
    steps.Finished(drop.isAccepted() ? EffectsOfQt(drop.dropAction()) : DROPEFFECT_NONE);
  }
  QWidget* drop_on = nullptr;
  QPoint drop_at;
  uint32_t answer = DROPEFFECT_NONE, allowed = 0;
  DragData offered;
};

class DragBackend : public QtBackend {
 public:
  IDragLoop& Drag() override { return platform ? static_cast<IDragLoop&>(fake) : drag; }
  bool platform = true;
  PlatformDrag fake;
};

class DragOutTest : public ::testing::Test {
 protected:
  DragOutTest() {
    SetBackend(&backend);
    window = std::make_unique<qwnote::EditorWindow>(input);
    window->Edit().SetDragMode(dmOLEAuto);
    window->PropertiesApplied();
    window->show();
    window->Edit().SetText(u"beta alpha");
    Settle();
  }
  ~DragOutTest() override {
    window->Edit().Setmodified(false);
    window.reset();
    SetFocus(0);
    SetBackend(nullptr);
  }
  void Settle() {
    Application().ProcessMessages();
    QApplication::processEvents();
  }
  // A widget point of the host over the text position (col, row).
  QPoint At(int32_t col, int32_t row) {
    TPoint p = window->Edit().GetCurPostoPix(col, row);
    int32_t border = backend.windows.Border(window->Edit().Handle());
    return QPoint(p.X + border + 2, p.Y + border + 3);
  }
  // Selects "beta" and presses inside it, which starts the drag.
  void DragBeta() {
    window->Edit().SetSelLine(0, 0, 4, 0);
    QTest::mousePress(&window->Host(), Qt::LeftButton, Qt::NoModifier, At(1, 0));
    Settle();
  }
  DragBackend backend;
  qwnote::InputLog input{[](const std::string&) {}, &UserInput()};
  std::unique_ptr<qwnote::EditorWindow> window;
};

TEST_F(DragOutTest, TheAnswerDecidesWhetherTheSelectionLeaves) {
  struct Case {
    const char* name;
    bool on_itself;   // dropped at the end of the row of the same window
    uint32_t answer;  // else another program's answer
    const char* after;
    int undo_steps;  // that give the text back
  } cases[] = {
      {"moved within the window", true, 0, " alphabeta", 2},
      {"another program moved it", false, DROPEFFECT_MOVE, " alpha", 1},
      {"another program copied it", false, DROPEFFECT_COPY, "beta alpha", 0},
      {"cancelled", false, DROPEFFECT_NONE, "beta alpha", 0},
  };
  for (const Case& c : cases) {
    TQWEdit& e = window->Edit();
    e.SetText(u"beta alpha");
    Settle();
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    backend.fake.drop_on = c.on_itself ? &window->Host() : nullptr;
    backend.fake.drop_at = At(10, 0) + QPoint(20, 0);
    backend.fake.answer = c.answer;
    const int64_t live = TInterfacedObject::LiveCount();
    DragBeta();
    EXPECT_EQ(backend.fake.offered.text, u"beta") << c.name;
    EXPECT_EQ(backend.fake.allowed, DROPEFFECT_COPY | DROPEFFECT_MOVE) << c.name;
    EXPECT_EQ(TInterfacedObject::LiveCount(), live) << c.name << ": every object of the drag is gone";
    EXPECT_EQ(e.GetText(), Utf8ToUtf16(c.after)) << c.name;
    EXPECT_FALSE(e.TxtDragF()) << c.name;
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept")) << c.name << ": never through the clipboard";
    for (int i = 0; i < c.undo_steps; ++i) e.Undo();
    EXPECT_EQ(e.GetText(), u"beta alpha") << c.name;
  }
}

TEST_F(DragOutTest, QtsOwnDragWithoutADisplayEndsAsACancel) {
  backend.platform = false;
  DragBeta();
  EXPECT_EQ(backend.drag.runs, 1);
  EXPECT_EQ(window->Edit().GetText(), u"beta alpha");
  EXPECT_FALSE(window->Edit().TxtDragF());
  EXPECT_EQ(TQWEdit::SourceEditor(), nullptr);
}

TEST_F(DragOutTest, AFileDroppedOnTheTextOpensAsOnTheWindow) {
  QMimeData files;
  const QString path = QStringLiteral(QW_SOURCE_DIR "/docs/samples/neko.txt");
  files.setUrls({QUrl::fromLocalFile(path)});
  QDragEnterEvent enter(At(1, 0), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window->Host(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(At(1, 0), Qt::CopyAction, &files, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&window->Host(), &drop);
  EXPECT_TRUE(drop.isAccepted()) << "the control's drop target took it";
  Settle();  // it opens once the drop is over
  EXPECT_EQ(window->FileName(), QFileInfo(path).absoluteFilePath());
}

}  // namespace
}  // namespace qw

// SPDX-License-Identifier: MIT
// qw::EditWidget in a dialog beside Qt's own widgets, on the offscreen
// platform: focus and Tab, typing, signals, text round trips, files,
// layouts, palette colours and size hints. The same tests run again at a
// device pixel ratio of 2 (tests/qt/CMakeLists.txt).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "qw/EditWidget.h"
#include "qw/QWEdit.h"
#include "qw/platform/qt.h"

namespace qw {
namespace {

QString SampleFile(const char* name) { return QString::fromUtf8(QW_SOURCE_DIR) + "/docs/samples/" + name; }

// A dialog with a line edit and two editors under it, shown and active.
class EditWidgetTest : public ::testing::Test {
 protected:
  EditWidgetTest() {
    auto* layout = new QVBoxLayout(&dialog);
    line = new QLineEdit(&dialog);
    a = new EditWidget(&dialog);
    b = new EditWidget(&dialog);
    layout->addWidget(line);
    layout->addWidget(a);
    layout->addWidget(b);
    dialog.resize(400, 400);
    dialog.show();
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    Settle();
    // The second run is at the ratio it asked for.
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == "2") {
      EXPECT_EQ(a->devicePixelRatioF(), 2.0);
    }
  }
  ~EditWidgetTest() override { SetFocus(0); }
  static void Settle() {
    QApplication::processEvents();
    Application().ProcessMessages();
  }
  static void Key(int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, Qt::Key(key), m);
    Settle();
  }
  static void Type(const QString& text) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w, text);
    Settle();
  }
  // Whether the editor `e` or its inside has the focus.
  static bool Focused(QWidget* e) { return e->hasFocus(); }
  // The widget as drawn, in device pixels.
  static QImage Grab(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  QDialog dialog;
  QLineEdit* line = nullptr;
  EditWidget* a = nullptr;
  EditWidget* b = nullptr;
};

TEST_F(EditWidgetTest, TabMovesTheFocusUnlessTheEditorWantsTabs) {
  EXPECT_TRUE(a->wantTabs());  // the control's default: Tab types a tab
  a->setWantTabs(false);
  b->setWantTabs(false);
  line->setFocus();
  Settle();
  Key(Qt::Key_Tab);
  EXPECT_TRUE(Focused(a));
  Key(Qt::Key_Tab);
  EXPECT_TRUE(Focused(b));
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(Focused(a));
  EXPECT_EQ(a->toPlainText(), "");
  EXPECT_EQ(b->toPlainText(), "");

  // Wanted, the tab is typed and the focus stays.
  a->setWantTabs(true);
  Key(Qt::Key_Tab);
  EXPECT_TRUE(Focused(a));
  EXPECT_EQ(a->toPlainText(), "\t");

  // The order set with setTabOrder: the line edit after the editors.
  QWidget::setTabOrder(b, a);
  QWidget::setTabOrder(a, line);
  a->setWantTabs(false);
  b->setFocus();
  Settle();
  Key(Qt::Key_Tab);
  EXPECT_TRUE(Focused(a));
  Key(Qt::Key_Tab);
  EXPECT_TRUE(line->hasFocus());
  // A widget without Tab focus is passed over: b comes after the line
  // edit now.
  b->setFocusPolicy(Qt::ClickFocus);
  Key(Qt::Key_Tab);
  EXPECT_TRUE(Focused(a));
}

TEST_F(EditWidgetTest, TypingGoesToTheFocusedEditor) {
  b->setFocus();
  Settle();
  Type("abc");
  a->setFocus();
  Settle();
  Type(QString::fromUtf8("xy"));
  // An input method's commit goes there too.
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromUtf8("雪道"));
  QApplication::sendEvent(QApplication::focusWidget(), &commit);
  Settle();
  line->setFocus();
  Settle();
  Type("z");
  EXPECT_EQ(a->toPlainText(), QString::fromUtf8("xy雪道"));
  EXPECT_EQ(b->toPlainText(), "abc");
  EXPECT_EQ(line->text(), "z");
  EXPECT_EQ(b->cursorPosition(), (EditWidget::Position{0, 3}));
}

TEST_F(EditWidgetTest, SignalsFireOncePerChangeWithTheirValues) {
  a->setFocus();
  Settle();
  QSignalSpy text(a, &EditWidget::textChanged), modified(a, &EditWidget::modificationChanged),
      cursor(a, &EditWidget::cursorPositionChanged), selection(a, &EditWidget::selectionChanged),
      undo(a, &EditWidget::undoAvailable), redo(a, &EditWidget::redoAvailable);
  QSignalSpy other(b, &EditWidget::textChanged);
  // An event the application set on the control keeps firing beside the
  // signals.
  int on_change = 0;
  a->edit().OnChange = [&](TObject*) { ++on_change; };

  Type("a");
  EXPECT_EQ(text.count(), 1);
  EXPECT_EQ(on_change, 1);
  ASSERT_EQ(modified.count(), 1);
  EXPECT_TRUE(modified[0][0].toBool());
  EXPECT_EQ(cursor.count(), 1);
  ASSERT_EQ(undo.count(), 1);
  EXPECT_TRUE(undo[0][0].toBool());
  EXPECT_EQ(selection.count(), 0);

  Type("b");
  EXPECT_EQ(text.count(), 2);
  EXPECT_EQ(on_change, 2);
  EXPECT_EQ(modified.count(), 1);  // still modified: no new signal
  EXPECT_EQ(undo.count(), 1);
  EXPECT_EQ(cursor.count(), 2);

  Key(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(selection.count(), 1);
  EXPECT_TRUE(a->hasSelection());
  EXPECT_EQ(a->selectedText(), "b");
  EXPECT_EQ(a->selectionStart(), (EditWidget::Position{0, 1}));
  EXPECT_EQ(a->selectionEnd(), (EditWidget::Position{0, 2}));
  EXPECT_EQ(text.count(), 2);

  a->undo();
  EXPECT_GE(text.count(), 3);
  const int after_undo = text.count();
  EXPECT_EQ(after_undo, 3);
  ASSERT_EQ(redo.count(), 1);
  EXPECT_TRUE(redo[0][0].toBool());
  a->redo();
  EXPECT_EQ(text.count(), 4);
  EXPECT_EQ(redo.count(), 2);
  EXPECT_FALSE(redo[1][0].toBool());

  a->setPlainText("new");
  EXPECT_EQ(text.count(), 5);
  ASSERT_EQ(modified.count(), 2);
  EXPECT_FALSE(modified[1][0].toBool());
  EXPECT_FALSE(undo.last()[0].toBool());
  EXPECT_EQ(other.count(), 0);
}

TEST_F(EditWidgetTest, PlainTextComesBackAsItWasGiven) {
  struct Case {
    const char* name;
    QString in, out;
  };
  const Case cases[] = {
      {"LF", "one\ntwo\n", "one\ntwo\n"},
      {"CR LF", "one\r\ntwo", "one\r\ntwo"},
      {"CR", "one\rtwo\r", "one\rtwo\r"},
      {"Japanese", QString::fromUtf8("雪道を\nかなカナ𠮷\n"), QString::fromUtf8("雪道を\nかなカナ𠮷\n")},
      {"empty", "", ""},
      {"no line end", "only", "only"},
      // The rows would end the text at a U+0000: it becomes U+FFFD.
      {"NUL", QString("a") + QChar(0) + "b", QString("a") + QChar(0xFFFD) + "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    a->setPlainText(c.in);
    EXPECT_EQ(a->toPlainText(), c.out);
    EXPECT_FALSE(a->isModified());
  }
  // A new text is UTF-8 with LF; a text given takes its line ends along.
  EXPECT_EQ(b->charCode(), cdUTF_8);
  EXPECT_EQ(b->eolCode(), nlLF);
  a->setPlainText("x\r\ny");
  EXPECT_EQ(a->eolCode(), nlCRLF);
  // A long line wrapped into rows is still one line.
  a->setWordWrap(10);
  a->setPlainText(QString(35, 'x') + "\nend");
  EXPECT_EQ(a->wordWrap(), 10);
  EXPECT_EQ(a->toPlainText(), QString(35, 'x') + "\nend");
  a->setCursorPosition({1, 2});
  EXPECT_EQ(a->cursorPosition(), (EditWidget::Position{1, 2}));
  a->setSelection({0, 5}, {0, 30});
  EXPECT_EQ(a->selectedText(), QString(25, 'x'));
  a->setWordWrap(0);
  EXPECT_EQ(a->wordWrap(), 0);
}

TEST_F(EditWidgetTest, LoadsAndSavesFilesInTheirCodes) {
  QSignalSpy text(a, &EditWidget::textChanged);
  ASSERT_TRUE(a->load(SampleFile("yukimichi-sjis.txt")));
  EXPECT_EQ(text.count(), 1);
  EXPECT_EQ(a->charCode(), cdSJis);
  QTemporaryDir dir;
  const QString path = dir.filePath("out.txt");
  ASSERT_TRUE(a->save(path, cdUTF_8, nlLF));
  QByteArray bytes;
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    bytes = f.readAll();
  }
  EXPECT_FALSE(bytes.contains('\r'));
  EXPECT_EQ(QString::fromUtf8(bytes), a->toPlainText().replace("\r\n", "\n"));

  // A file that cannot be read leaves the text.
  a->setPlainText("kept");
  EXPECT_FALSE(a->load(dir.filePath("none.txt")));
  EXPECT_FALSE(a->errorString().isEmpty());
  EXPECT_EQ(a->toPlainText(), "kept");
  EXPECT_FALSE(a->save(dir.filePath("no/such/dir.txt")));
  EXPECT_FALSE(a->errorString().isEmpty());

  // Characters the code cannot hold are not dropped silently: the text
  // keeps the loaded file's code, which has no emoji.
  a->setPlainText(QString::fromUtf8("ok\n😀"));
  EXPECT_EQ(a->charCode(), cdSJis);
  EXPECT_FALSE(a->save(path));
  EXPECT_TRUE(a->errorString().contains("line 2, column 1")) << a->errorString().toStdString();
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);  // the file as it was
  }
  EXPECT_TRUE(a->save(path, cdUTF_8, nlLF));
}

TEST_F(EditWidgetTest, WindowShortcutsWorkButNotOnKeysTheEditorNeeds) {
  int saves = 0, copies = 0;
  auto* save = new QAction(&dialog);
  save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  QObject::connect(save, &QAction::triggered, [&] { ++saves; });
  dialog.addAction(save);
  auto* copy = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_C), &dialog);
  QObject::connect(copy, &QShortcut::activated, [&] { ++copies; });
  a->setFocus();
  Settle();
  Type("hi");
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(a->toPlainText(), "hi");
  a->selectAll();
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(copies, 0);  // the editor copies
  EXPECT_EQ(QApplication::clipboard()->text(), "hi");
  // Unless the window's shortcuts come first.
  a->setWindowShortcutsFirst(true);
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(copies, 1);
  a->setWindowShortcutsFirst(false);
  // Escape is the dialog's.
  Key(Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(EditWidgetTest, ResizingInALayoutLaysTheTextOutAgain) {
  a->edit().SetAutoWrap(true);  // rows wrap at the window's width
  a->setWordWrap(200);
  a->setPlainText(QString(120, 'w'));
  Settle();
  const qreal dpr = a->devicePixelRatioF();
  const int wide_rows = a->edit().Lines()->Count();
  dialog.resize(200, 400);
  Settle();
  const int narrow_rows = a->edit().Lines()->Count();
  EXPECT_GT(narrow_rows, wide_rows);
  // The control's window is the widget's inside, in device pixels.
  EXPECT_EQ(a->edit().Width(), int(std::lround((a->contentsRect().width()) * dpr)));
  EXPECT_EQ(a->toPlainText(), QString(120, 'w'));
  dialog.resize(600, 400);
  Settle();
  EXPECT_LT(a->edit().Lines()->Count(), narrow_rows);
}

TEST_F(EditWidgetTest, DrawsInThePaletteUnlessTheControlHasItsColours) {
  QPalette pal = a->palette();
  pal.setColor(QPalette::Base, QColor(0, 0, 128));
  pal.setColor(QPalette::Text, QColor(255, 255, 0));
  a->setPalette(pal);
  a->setPlainText(QString(20, QChar(0x25A0)));  // ■ fills its cell
  Settle();
  EXPECT_EQ(a->edit().Color(), TColor(0x800000));
  QImage img = Grab(a);
  const QRect inside = a->contentsRect();
  const qreal dpr = a->devicePixelRatioF();
  // Below the text: the base colour; in the first row: some text colour.
  EXPECT_EQ(QColor(img.pixel(int(inside.center().x() * dpr), int((inside.bottom() - 4) * dpr))), QColor(0, 0, 128));
  int yellow = 0;
  for (int y = 0; y < int(40 * dpr); ++y)
    for (int x = 0; x < img.width(); ++x) yellow += QColor(img.pixel(x, y)) == QColor(255, 255, 0);
  EXPECT_GT(yellow, 20);

  // The control's own colour wins over a palette set later.
  b->edit().SetColor(clRed);
  b->setPalette(pal);
  Settle();
  EXPECT_EQ(b->edit().Color(), clRed);
  img = Grab(b);
  const QRect bi = b->contentsRect();
  EXPECT_EQ(QColor(img.pixel(int(bi.center().x() * dpr), int((bi.bottom() - 4) * dpr))), QColor(255, 0, 0));
}

TEST_F(EditWidgetTest, SizeHintsFollowTheFont) {
  const QSize hint = a->sizeHint(), minimum = a->minimumSizeHint();
  EXPECT_GT(hint.width(), minimum.width());
  EXPECT_GT(hint.height(), minimum.height());
  // At least 40 cells of the control's font across and 10 rows down.
  const qreal dpr = a->devicePixelRatioF();
  EXPECT_GE(hint.width() * dpr, 40 * a->edit().FontWidth());
  EXPECT_GE(hint.height() * dpr, 10 * a->edit().LineHeight());
  QFont f = a->font();
  f.setFamily(QString::fromUtf8("IPAGothic"));
  f.setPointSize(24);
  a->setFont(f);
  Settle();
  EXPECT_EQ(a->edit().Font().Size(), 24);
  EXPECT_GT(a->sizeHint().width(), hint.width() * 3 / 2);
  EXPECT_GT(a->sizeHint().height(), hint.height() * 3 / 2);
  // An inherited font leaves the control's own.
  const int32_t before = b->edit().Font().Size();
  QFont big = dialog.font();
  big.setPointSize(30);
  dialog.setFont(big);
  Settle();
  EXPECT_EQ(b->edit().Font().Size(), before);
}

TEST_F(EditWidgetTest, TheFrameShowsTheFocusAndTheEditCommandsWork) {
  EXPECT_EQ(a->frameShape(), QFrame::StyledPanel);
  EXPECT_EQ(a->focusPolicy(), Qt::StrongFocus);
  a->setFocus();
  Settle();
  EXPECT_TRUE(a->hasFocus());
  EXPECT_FALSE(b->hasFocus());
  a->setPlainText("one two");
  a->selectAll();
  a->cut();
  EXPECT_EQ(a->toPlainText(), "");
  a->paste();
  a->paste();
  EXPECT_EQ(a->toPlainText(), "one twoone two");
  a->setReadOnly(true);
  Type("x");
  a->paste();
  EXPECT_EQ(a->toPlainText(), "one twoone two");
  a->clear();
  EXPECT_EQ(a->toPlainText(), "");
}

TEST_F(EditWidgetTest, AControlWindowMadeAgainGetsANewViewport) {
  a->setFocus();
  Settle();
  QSignalSpy changed(a, &EditWidget::viewportChanged);
  const HWND before = static_cast<QwHostWidget*>(a->viewport())->Window();
  a->edit().SetBorderStyle(bsSingle);  // the control's window is made again
  Settle();
  EXPECT_EQ(changed.count(), 1);
  auto* host = static_cast<QwHostWidget*>(a->viewport());
  EXPECT_NE(host->Window(), before);
  EXPECT_EQ(host->Window(), a->edit().Handle());
  EXPECT_TRUE(a->hasFocus());
  Type("ok");
  EXPECT_EQ(a->toPlainText(), "ok");
  EXPECT_EQ(changed.count(), 1);
}

TEST_F(EditWidgetTest, EditorsOnTabsAndInASplitterShowAndTakeTheirText) {
  QDialog d;
  auto* layout = new QVBoxLayout(&d);
  auto* tabs = new QTabWidget;
  auto* first = new EditWidget;
  auto* second = new EditWidget;
  tabs->addTab(first, "first");
  auto* splitter = new QSplitter;
  auto* third = new EditWidget;
  splitter->addWidget(second);
  splitter->addWidget(third);
  tabs->addTab(splitter, "second");
  layout->addWidget(tabs);
  d.resize(500, 300);
  d.show();
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  first->setFocus();
  Settle();
  Type("one");
  tabs->setCurrentIndex(1);
  second->setFocus();
  Settle();
  Type("two");
  EXPECT_EQ(first->toPlainText(), "one");
  EXPECT_EQ(second->toPlainText(), "two");
  // Each half of the splitter holds a control of its size.
  const qreal dpr = second->devicePixelRatioF();
  EXPECT_EQ(second->edit().Width(), int(std::lround(second->contentsRect().width() * dpr)));
  EXPECT_EQ(third->edit().Width(), int(std::lround(third->contentsRect().width() * dpr)));
  // Back on the first tab, it still draws its text (dark pixels on white).
  tabs->setCurrentIndex(0);
  Settle();
  const QImage img = Grab(first);
  int dark = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) dark += qGray(img.pixel(x, y)) < 100;
  EXPECT_GT(dark, 20);
}

}  // namespace
}  // namespace qw

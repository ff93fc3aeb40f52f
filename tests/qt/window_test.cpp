// SPDX-License-Identifier: MIT
// qwnote's editor window on the offscreen platform: opening, rendering,
// the status bar, saving in another code, the save prompt, dropped files,
// the View menu and the guard around control methods not built yet.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QInputDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include "qw/platform/codepage.h"
#include "window_fixture.h"

namespace qw {
namespace {

// Each test drives a real editor window from the WindowTest fixture and reads the outcome back
// from the status fields, the title, the control, the drawn image or the bytes on disk. Where a
// message box is expected, AnswerNextBox is called before the action that raises it, because the
// box holds that action until answered; box_text then has its words. DarkPixels adds one for each
// pixel whose low colour byte is under 100, which tells drawn text from an empty page.
int DarkPixels(const PixelBuffer& img) {
  int n = 0;
  for (int32_t y = 0; y < img.Height(); ++y)
    for (int32_t x = 0; x < img.Width(); ++x) n += (ColorOf(img.At(x, y)) & 0xFF) < 100;
  return n;
}

TEST_F(WindowTest, OpensAFileShowsItAndItsState) {
  ASSERT_TRUE(window->OpenFile(SamplePath("yukimichi-sjis.txt")));
  Settle();
  EXPECT_EQ(window->Edit().axCharCode(), cdSJis);
  QStringList status = window->StatusFields();
  // The status size is asserted, not just expected, because the lines below index up to field 4.
  ASSERT_EQ(status.size(), 5);
  EXPECT_EQ(status[0], "Ln 1, Col 1");
  EXPECT_EQ(status[1], "SJIS");
  EXPECT_EQ(status[3], "INS");
  EXPECT_EQ(status[4], "");
  EXPECT_TRUE(window->windowTitle().startsWith("yukimichi-sjis.txt"));
  const PixelBuffer* img = window->Host().Image();
  ASSERT_NE(img, nullptr);
  // The window follows the widget's size in device pixels.
  qreal dpr = window->Host().devicePixelRatioF();
  // The product is cut to a whole number, so a width of 801 at a ratio of 1.25 is looked for as
  // 1001. The string has to equal a recorded call exactly.
  std::string resized = "resized " + std::to_string(int(window->Host().width() * dpr)) + "x" +
                        std::to_string(int(window->Host().height() * dpr));
  EXPECT_NE(std::find(input.calls.begin(), input.calls.end(), resized), input.calls.end()) << input.Joined();
  EXPECT_GT(DarkPixels(*img), 1000);

  window->Edit().Setmodified(true);
  window->UpdateStatus();
  EXPECT_EQ(window->StatusFields()[4], "Modified");
  EXPECT_TRUE(window->windowTitle().startsWith("*"));
}

TEST_F(WindowTest, TheStatusColumnCountsUserPerceivedCharactersAndRowsFollowKinsoku) {
  qw::TQWEdit& e = window->Edit();
  EXPECT_TRUE(e.Kinsoku());
  EXPECT_TRUE(e.WordBreakLatin());
  // A surrogate pair, e with a combining acute and a flag: one each.
  e.SetText(u"a\U00020BB7e\u0301\U0001F1EF\U0001F1F5b");
  e.CurSet(int32_t(e.axLines(0).size()) - 2, 0, crNormal);
  window->UpdateStatus();
  // Four characters stand before the b, which makes column 5. Counted in UTF-16 units there would
  // be nine (1 + 2 + 2 + 4) and the column would be 10.
  EXPECT_EQ(window->StatusFields()[0], "Ln 1, Col 5");
}

TEST_F(WindowTest, AFileThatCannotBeReadSaysSo) {
  AnswerNextBox(QMessageBox::Ok);
  EXPECT_FALSE(window->OpenFile("/nonexistent/none.txt"));
  EXPECT_TRUE(box_text.contains("none.txt")) << box_text.toStdString();
  // A failed open must not leave its path behind as the window's file.
  EXPECT_TRUE(window->FileName().isEmpty());
}

TEST_F(WindowTest, SavesInTheChosenCodeAndLineEnds) {
  QTemporaryDir dir;
  window->Edit().SetText(u"日本語\r\nかな");
  window->Edit().Setmodified(true);
  QString path = dir.filePath("out.txt");
  ASSERT_TRUE(window->SaveFile(path, cdEUC, nlLF));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray bytes = f.readAll();
  // The expected bytes are converted apart from the window, with LF where the control was given CR
  // LF: five two-byte characters and one LF, 11 bytes.
  EXPECT_EQ(bytes.toStdString(), WideToMultiByte(20932, 0, u"日本語\nかな"));
  QStringList status = window->StatusFields();
  EXPECT_EQ(status[1], "EUC-JP");
  EXPECT_EQ(status[2], "LF");
  EXPECT_EQ(status[4], "");
  // Saving makes the new path the window's own file, held in absolute form.
  EXPECT_EQ(window->FileName(), QFileInfo(path).absoluteFilePath());
}

// Another program changes the file after it was read: a save asks first,
// and keeps that change unless told to overwrite it.
TEST_F(WindowTest, ASaveOverAnOutsideChangeAsksFirst) {
  QTemporaryDir dir;
  const QString path = dir.filePath("doc.txt");
  // A fatal assertion returns from the lambda only, which therefore has to return void. The file
  // closes as f goes out of scope, so the bytes are written out before the next step.
  const auto put = [&path](const QByteArray& bytes, QIODevice::OpenMode mode) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | mode));
    f.write(bytes);
  };
  const auto bytes = [&path] {
    QFile f(path);
    // The marker text makes an unreadable file fail the comparison instead of passing for an empty
    // one.
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("(unreadable)");
  };
  put("read", QIODevice::Truncate);
  ASSERT_TRUE(window->OpenFile(path));
  // The file grows from 4 to 17 bytes, so its size differs as well as its time.
  put(" and appended", QIODevice::Append);
  window->Edit().SetText(u"mine");
  window->Edit().Setmodified(true);
  AnswerNextBox(QMessageBox::No);
  EXPECT_FALSE(window->SaveFile(path, cdSJis, nlCRLF));
  EXPECT_TRUE(box_text.contains("changed by another program")) << box_text.toStdString();
  EXPECT_EQ(bytes(), "read and appended");
  // A refused save leaves the text marked as unsaved.
  EXPECT_TRUE(window->Edit().modified());

  AnswerNextBox(QMessageBox::Yes);
  ASSERT_TRUE(window->SaveFile(path, cdSJis, nlCRLF));
  EXPECT_EQ(bytes(), "mine");
  // Saved again with nothing changed outside: no question (a box would
  // wait for an answer that never comes).
  window->Edit().SetText(u"mine again");
  ASSERT_TRUE(window->SaveFile(path, cdSJis, nlCRLF));
  EXPECT_EQ(bytes(), "mine again");
}

// A pipe opened in the window is refused at once: read, it would wait for
// a writer and hold the whole window.
TEST_F(WindowTest, APipeIsRefusedWithoutWaiting) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("fifo");
  ASSERT_EQ(::mkfifo(fifo.toUtf8().constData(), 0600), 0);
  AnswerNextBox(QMessageBox::Ok);
  EXPECT_FALSE(window->OpenFile(fifo));
  EXPECT_TRUE(box_text.contains("fifo")) << box_text.toStdString();
  EXPECT_TRUE(window->FileName().isEmpty());
}

// close() returns whether the window accepted the close event: Cancel keeps the window open and
// the text modified, so the second close asks again, and Discard lets it go.
TEST_F(WindowTest, ClosingModifiedTextAsksFirst) {
  window->Edit().SetText(u"変更");
  window->Edit().Setmodified(true);
  AnswerNextBox(QMessageBox::Cancel);
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(box_text.contains("Save the changes"));
  EXPECT_TRUE(window->isVisible());
  AnswerNextBox(QMessageBox::Discard);
  EXPECT_TRUE(window->close());
}

TEST_F(WindowTest, ADroppedFileOpens) {
  auto* data = new QMimeData;
  data->setUrls({QUrl::fromLocalFile(SamplePath("neko.txt"))});
  QPointF at(50, 50);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  // In a real drag, Qt sends the drop only to a target that accepted the enter event. Here both
  // are sent directly, so acceptance needs its own check.
  QApplication::sendEvent(window.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &drop);
  EXPECT_TRUE(window->FileName().endsWith("neko.txt"));
  EXPECT_GT(window->Edit().Lines()->Count(), 1);
  // The events only point to the mime data, so it stays the test's to delete, after both have been
  // handled.
  delete data;
}

TEST_F(WindowTest, ViewItemsSetTheControlsProperties) {
  struct Case {
    const char* item;
    bool (*get)(TQWEdit&);
  };
  // Lambdas without captures convert to the plain function pointers of Case.
  const Case cases[] = {
      {"Ruler", [](TQWEdit& e) { return e.ShowRuler(); }},
      {"Line Numbers", [](TQWEdit& e) { return e.ShowLineNumber(); }},
      {"Word Wrap", [](TQWEdit& e) { return e.WordWrap(); }},
      {"Line Ends", [](TQWEdit& e) { return e.ShowCR(); }},
      {"Full-width Spaces", [](TQWEdit& e) { return e.ShowDblSpace(); }},
      {"Box Selection", [](TQWEdit& e) { return e.BoxSelMode(); }},
      {"Free Caret", [](TQWEdit& e) { return e.FreeCaretMode(); }},
  };
  for (const Case& c : cases) {
    QAction* a = Action(c.item);
    ASSERT_NE(a, nullptr) << c.item;
    // The starting value is read from the control, so a row holds whatever the default is. Nothing
    // is switched back afterwards; each row looks at its own property alone.
    bool before = c.get(window->Edit());
    EXPECT_EQ(a->isChecked(), before) << c.item;
    a->trigger();
    EXPECT_EQ(c.get(window->Edit()), !before) << c.item;
  }
  int size = window->Edit().Font().Size();
  Action("Larger")->trigger();
  EXPECT_EQ(window->Edit().Font().Size(), size + 1);
}

// A file in a code beyond the Japanese set opens in it and saves back as
// it was.
TEST_F(WindowTest, Latin1FileOpensAndSavesBackAsItWas) {
  QTemporaryDir dir;
  const QString path = dir.filePath("latin1.txt");
  // The literal is split where a letter that is also a hex digit follows an escape: unsplit, \xE9
  // and the e after it would be read as one number, E9E.
  const QByteArray latin1(
      "Caf\xE9 au lait, cr\xE8me br\xFBl\xE9"
      "e; Gr\xF6\xDF"
      "e, \xDC"
      "bung, se\xF1or.\n");
  {
    // The inner scope closes the file, and so writes it out, before the window opens it.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(latin1);
  }
  ASSERT_TRUE(window->OpenFile(path));
  EXPECT_EQ(window->Edit().GetText().substr(0, 16), u"Café au lait, cr");
  EXPECT_EQ(window->StatusFields()[1], "ISO-8859-1");
  window->Edit().Setmodified(true);
  // The code and line ends are the ones the control took on opening, so the save has to give back
  // the same bytes, down to the lone LF.
  ASSERT_TRUE(window->SaveFile(path, window->Edit().axCharCode(), window->Edit().axEOLCode()));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), latin1);
}

}  // namespace
}  // namespace qw

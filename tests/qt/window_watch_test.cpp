// SPDX-License-Identifier: MIT
// The window and its file changed by another program: an unmodified text
// reloads with the caret on its line, a modified one asks, a file gone is
// said, and two windows on one file follow each other's saves.
#include <QFile>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "file_lines.h"
#include "window_fixture.h"

namespace qw {
namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

QString Text(qwnote::EditorWindow& w) {
  const String t = w.Edit().Lines()->GetTextStr();
  return QString(reinterpret_cast<const QChar*>(t.data()), qsizetype(t.size()));
}

class WindowWatchTest : public WindowTest {
 protected:
  // Processes events until `done` or two seconds passed.
  bool Until(const std::function<bool()>& done) {
    for (int i = 0; i < 200 && !done(); ++i) {
      QTest::qWait(10);
      Settle();
    }
    return done();
  }
  QTemporaryDir dir;
  QString path = dir.filePath("w.txt");
};

TEST_F(WindowWatchTest, UnmodifiedTextReloadsKeepingTheCaretLine) {
  WriteFile(path, "one\ntwo\nthree\nfour\n");
  ASSERT_TRUE(window->OpenFile(path));
  qwnote::GoToFileLine(window->Edit(), 3);
  WriteFile(path, "one\ntwo\nTHREE\nfour\nfive\n");
  ASSERT_TRUE(Until([&] { return Text(*window).contains("THREE"); })) << Text(*window).toStdString();
  EXPECT_EQ(qwnote::CaretFileLine(window->Edit()), 3);
  EXPECT_FALSE(window->Edit().modified());
  // Its own save is no change of another program's.
  window->Edit().SetText(u"mine\n");
  ASSERT_TRUE(window->SaveFile(path, cdUTF_8, nlLF));
  QTest::qWait(400);
  Settle();
  EXPECT_EQ(Text(*window), "mine\r\n");
}

TEST_F(WindowWatchTest, ModifiedTextAsksReloadOrKeepMine) {
  WriteFile(path, "first\n");
  ASSERT_TRUE(window->OpenFile(path));
  window->Edit().SetText(u"typed here\n");
  window->Edit().Setmodified(true);
  // Keep mine: the text stays, and is not asked about again for the same
  // change; a save then asks before overwriting it.
  AnswerDialogs({Click("Keep mine")});
  WriteFile(path, "second\n");
  ASSERT_TRUE(Until([&] { return box_texts.size() == 1; }));
  EXPECT_TRUE(box_texts[0].contains("changed by another program")) << box_texts[0].toStdString();
  EXPECT_EQ(Text(*window), "typed here\r\n");
  window->CheckFileOnDisk();
  EXPECT_EQ(box_texts.size(), 1);
  AnswerDialogs({Click("No")});
  EXPECT_FALSE(window->Save());
  EXPECT_EQ(box_texts.size(), 2);
  // Reload: the other program's text comes.
  AnswerDialogs({Click("Reload")});
  WriteFile(path, "third\n");
  ASSERT_TRUE(Until([&] { return box_texts.size() == 3; }));
  ASSERT_TRUE(Until([&] { return Text(*window) == "third\r\n"; })) << Text(*window).toStdString();
  EXPECT_FALSE(window->Edit().modified());
}

TEST_F(WindowWatchTest, FileGoneIsSaidAndTheTextKept) {
  WriteFile(path, "kept\n");
  ASSERT_TRUE(window->OpenFile(path));
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(Until([&] { return window->statusBar()->currentMessage().contains("no longer there"); }))
      << window->statusBar()->currentMessage().toStdString();
  EXPECT_EQ(Text(*window), "kept\r\n");
  EXPECT_TRUE(window->Edit().modified());  // closing asks to save it
  // Back again as it was: nothing to save any more.
  WriteFile(path, "kept\n");
  ASSERT_TRUE(Until([&] { return !window->Edit().modified(); }));
}

TEST_F(WindowWatchTest, TwoWindowsOnOneFileFollowEachOthersSaves) {
  WriteFile(path, "shared\n");
  ASSERT_TRUE(window->OpenFile(path));
  qwnote::EditorWindow other(input);
  other.show();
  ASSERT_TRUE(other.OpenFile(path));
  other.Edit().SetText(u"from the other window\n");
  ASSERT_TRUE(other.SaveFile(path, cdUTF_8, nlLF));
  ASSERT_TRUE(Until([&] { return Text(*window) == "from the other window\r\n"; })) << Text(*window).toStdString();
  window->Edit().SetText(u"and back\n");
  ASSERT_TRUE(window->SaveFile(path, cdUTF_8, nlLF));
  ASSERT_TRUE(Until([&] { return Text(other) == "and back\r\n"; })) << Text(other).toStdString();
  other.Edit().Setmodified(false);
}

}  // namespace
}  // namespace qw

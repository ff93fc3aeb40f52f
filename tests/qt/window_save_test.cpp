// SPDX-License-Identifier: MIT
// Saving from qwnote's window: characters the chosen code cannot hold and
// each answer to the box that says so, texts not read whole, and the
// codes new and ASCII-only texts start with.
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>

#include "qw/qwstrings/codenames.h"
#include "window_fixture.h"

namespace qw {
namespace {

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// A step that picks `code` in the code chooser and saves.
std::function<void(QWidget*)> PickCode(const char* code) {
  return [code](QWidget* d) {
    auto* box = d->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    int at = -1;
    for (int i = 0; i < box->count() && at < 0; ++i)
      if (box->itemText(i).trimmed() == QString::fromLatin1(code)) at = i;
    ASSERT_GE(at, 0) << code;
    box->setCurrentIndex(at);
    qobject_cast<QDialog*>(d)->accept();
  };
}

TEST_F(WindowTest, SavingCharactersTheCodeCannotHoldAsksFirst) {
  QTemporaryDir dir;
  const QString path = dir.filePath("y.txt");
  struct Case {
    const char* name;
    std::vector<std::function<void(QWidget*)>> answers;
    bool saved;
    QByteArray bytes;
    const char* code;  // the text's code afterwards
  } cases[] = {
      {"cancel", {Click("Cancel")}, false, "<none>", "SJIS"},
      {"as UTF-8", {Click("Save as UTF-8")}, true, "\xF0\xA0\xAE\xB7\xE9\x87\x8E", "UTF-8"},
      {"anyway", {Click("Save anyway (characters become ?)")}, true, "?\x96\xEC", "SJIS"},
      {"another code that holds it",
       {Click("Choose another code"), PickCode("UTF-16LE")},
       true,
       QByteArray("\x42\xD8\xB7\xDF\xCE\x91", 6),
       "UTF-16LE"},
      {"another code that does not, then cancel",
       {Click("Choose another code"), PickCode("EUC-JP"), Click("Cancel")},
       false,
       "<none>",
       "SJIS"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(path);
    box_texts.clear();
    window->Edit().SetText(u"𠮷野");
    window->Edit().SetCharCode(cdSJis);
    window->Edit().Setmodified(true);
    AnswerDialogs(c.answers);
    EXPECT_EQ(window->SaveFile(path, cdSJis, nlLF), c.saved);
    Settle();
    EXPECT_EQ(Bytes(path), c.bytes);
    ASSERT_FALSE(box_texts.isEmpty());
    EXPECT_TRUE(box_texts[0].startsWith("1 character cannot be written in SJIS:")) << box_texts[0].toStdString();
    EXPECT_TRUE(box_texts[0].contains(u"𠮷 U+20BB7 at line 1, column 1"_qs)) << box_texts[0].toStdString();
    EXPECT_EQ(window->Edit().axCharCode() == cdSJis ? "SJIS" : window->StatusFields()[1].toStdString(),
              std::string(c.code));
    EXPECT_EQ(window->Edit().modified(), !c.saved);
  }
}

TEST_F(WindowTest, APartialTextIsSavedOverItsFileOnlyWhenTheUserAgrees) {
  QTemporaryDir dir;
  const QString path = dir.filePath("bin");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\x00\x01\x02\x03\x00\x05", 6));
  }
  AnswerDialogs({Click("Cancel")});  // the offer of another code
  ASSERT_TRUE(window->OpenFile(path));
  Settle();
  box_texts.clear();
  AnswerDialogs({Click("Cancel")});
  EXPECT_FALSE(window->Save());
  Settle();
  EXPECT_EQ(Bytes(path), QByteArray("\x00\x01\x02\x03\x00\x05", 6));
  ASSERT_EQ(box_texts.size(), 1);
  EXPECT_TRUE(box_texts[0].contains("it holds binary data")) << box_texts[0].toStdString();
  AnswerDialogs({Click("Save anyway")});
  EXPECT_TRUE(window->Save());
  Settle();
  EXPECT_NE(Bytes(path), QByteArray("\x00\x01\x02\x03\x00\x05", 6));
}

TEST_F(WindowTest, NewAndAsciiOnlyTextsAreUtf8) {
  EXPECT_EQ(window->StatusFields()[1], "UTF-8");
  EXPECT_EQ(window->StatusFields()[2], "LF");
  QTemporaryDir dir;
  const QString path = dir.filePath("ascii.txt");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("plain\r\nascii\r\n");
  }
  ASSERT_TRUE(window->OpenFile(path));
  EXPECT_EQ(window->StatusFields()[1], "UTF-8");
  EXPECT_EQ(window->StatusFields()[2], "CRLF");  // its own line ends stay
  window->Edit().CurSet(0, 0, crNormal);
  window->Edit().TextWrite(u"日本");
  ASSERT_TRUE(window->Save());
  EXPECT_EQ(Bytes(path), QByteArray("\xE6\x97\xA5\xE6\x9C\xAC"
                                    "plain\r\nascii\r\n"));
  // A Shift_JIS file stays Shift_JIS.
  ASSERT_TRUE(window->OpenFile(SamplePath("yukimichi-sjis.txt")));
  EXPECT_EQ(window->StatusFields()[1], "SJIS");
}

// A file that does not read as text says so and opens in a chosen code.
TEST_F(WindowTest, AFileThatIsNotTextOffersAChosenCode) {
  QTemporaryDir dir;
  const QString path = dir.filePath("units.bin");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\x00\x01\x02\x03\x00\x05", 6));  // binary, or three UTF-16BE units
  }
  AnswerDialogs({Click("Choose a code"), PickCode("UTF-16BE")});
  ASSERT_TRUE(window->OpenFile(path));
  Settle();
  ASSERT_GE(box_texts.size(), 1);
  EXPECT_TRUE(box_texts[0].contains("does not read as text")) << box_texts[0].toStdString();
  EXPECT_TRUE(box_texts[0].contains("binary")) << box_texts[0].toStdString();
  EXPECT_EQ(window->FileName(), QFileInfo(path).absoluteFilePath());
  EXPECT_EQ(window->Edit().axCharCode(), cdUTF_16BE);
  EXPECT_FALSE(window->Edit().axTextPartial());
  EXPECT_EQ(window->Edit().Lines()->Get(0).substr(0, 3), String(u"\u0001\u0203\u0005"));
}

// The code chooser (Save As, another code for a save) offers the text's
// own code first and chosen (a text that has none gets UTF-8), then every
// code in its group, the Japanese ones first.
TEST_F(WindowTest, TheCodeChooserOffersTheTextsOwnCodeFirst) {
  struct Case {
    TCharCode own;
    const char* first;
  } cases[] = {{cdEUC, "EUC-JP"}, {cdUTF_16BE, "UTF-16BE"}, {cdBIN, "UTF-8"}, {cdAuto, "UTF-8"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    QString first, current;
    QStringList items;
    AnswerDialogs({[&](QWidget* d) {
      auto* box = d->findChild<QComboBox*>();
      ASSERT_NE(box, nullptr);
      for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
      first = box->itemText(0).trimmed();
      current = box->currentText().trimmed();
      qobject_cast<QDialog*>(d)->accept();
    }});
    TCharCode code = c.own;
    TEOLCode eol = nlLF;
    ASSERT_TRUE(window->ChooseCode("Save As", code, eol));
    Settle();
    if (c.own != cdBIN && c.own != cdAuto) {
      EXPECT_EQ(first, QString::fromLatin1(c.first));
    }
    EXPECT_EQ(current, QString::fromLatin1(c.first));
    EXPECT_EQ(QString::fromLatin1(CharCodeToken(code)), QString::fromLatin1(c.first));
    EXPECT_EQ(eol, nlLF);
    const qsizetype japanese = items.indexOf("Japanese"), cyrillic = items.indexOf("Cyrillic");
    EXPECT_GE(japanese, 0);
    EXPECT_GT(cyrillic, japanese);
    EXPECT_GT(items.indexOf("  KOI8-R"), cyrillic);
    EXPECT_GT(items.indexOf("  SJIS"), japanese);
  }
}

// A save that fails says why in the system's words or the writer's, and
// the text stays modified, in the file it came from.
TEST_F(WindowTest, AFailedSaveSaysWhy) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
  struct Case {
    QString path;
    QString reason;
  } cases[] = {
      {dir.filePath("no/such/file.txt"), "it is in no folder that exists"},
      {dir.filePath("folder"), "it is a folder"},
      // A device that is always full: what a full disk answers.
      {"/dev/full", QString::fromLocal8Bit(std::strerror(ENOSPC))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    if (!QFileInfo::exists(c.path) && c.path.startsWith("/dev/")) continue;
    window->Edit().SetText(u"text\r\n");
    window->Edit().Setmodified(true);
    AnswerNextBox(QMessageBox::Ok);
    EXPECT_FALSE(window->SaveFile(c.path, cdUTF_8, nlLF));
    Settle();
    EXPECT_EQ(box_text, "Cannot save " + c.path + ": " + c.reason + ".");
    EXPECT_TRUE(window->Edit().modified());
    EXPECT_NE(window->FileName(), c.path);
  }
}

// A change too large for the undo budget asks first; the status bar then
// says the history was dropped.
TEST_F(LiveWindowTest, AChangeThatCannotBeUndoneAsksFirst) {
  EXPECT_EQ(window->Edit().UndoBuf(), qwnote::EditorWindow::kUndoBudget);
  window->Edit().SetUndoBuf(10);
  window->Edit().SetText(u"0123456789abcdefghij\r\n");
  window->Host().setFocus();
  Settle();
  window->Edit().SetSelLine(0, 0, 5, 0);  // five units fit: no question
  QTest::keyClick(&window->Host(), Qt::Key_Delete);
  Settle();
  EXPECT_TRUE(box_texts.isEmpty());
  EXPECT_EQ(window->Edit().Text(), u"56789abcdefghij\r\n");
  window->Edit().SelectAll();
  AnswerDialogs({Click("No")});
  QTest::keyClick(&window->Host(), Qt::Key_Delete);
  Settle();
  ASSERT_EQ(box_texts.size(), 1);
  EXPECT_EQ(box_texts[0], "This change cannot be undone. Continue?");
  EXPECT_EQ(window->Edit().Text(), u"56789abcdefghij\r\n");
  AnswerDialogs({Click("Yes")});
  QTest::keyClick(&window->Host(), Qt::Key_Delete);
  Settle();
  EXPECT_EQ(window->Edit().Text(), u"");
  EXPECT_TRUE(window->StatusFields()[4].contains("history dropped", Qt::CaseInsensitive))
      << window->StatusFields()[4].toStdString();
}

}  // namespace
}  // namespace qw

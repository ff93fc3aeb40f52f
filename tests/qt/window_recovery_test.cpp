// SPDX-License-Identifier: MIT
// The window's recovery files on the offscreen platform: a modified text's
// copy beside (never over) its file, written before a paste, gone once the
// text is saved or the window closed; copies left by a qwnote that
// stopped are offered back, and Recover, Discard and Later do what they
// say.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "recording_input.h"
#include "window_main.h"
#include "window_recovery.h"

namespace qw {
namespace {

class WindowRecoveryTest : public ::testing::Test {
 protected:
  WindowRecoveryTest() {
    saved_state_ = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", dir.filePath("state").toUtf8());
    SetBackend(&backend);
    window = std::make_unique<qwnote::EditorWindow>(input);
    window->show();
    Settle(0);
  }
  ~WindowRecoveryTest() override {
    window->Edit().Setmodified(false);
    window.reset();
    SetFocus(0);
    SetBackend(nullptr);
    qputenv("XDG_STATE_HOME", saved_state_);
  }
  void Settle(int ms) {
    QElapsedTimer t;
    t.start();
    do {
      Application().ProcessMessages();
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (t.elapsed() < ms);
  }
  QString WriteFile(const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return dir.filePath(name);
  }
  QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Clicks the button labelled `label` of the next message box.
  void AnswerNextBox(const QString& label) {
    QTimer::singleShot(0, [this, label] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      box_text = box->text();
      for (QAbstractButton* b : box->buttons())
        if (b->text() == label) b->click();
    });
  }
  // A copy of `text` for `file` as a qwnote that is no longer running
  // left it.
  QString LeaveCopy(const QString& file, const String& text) {
    QProcess gone;
    gone.start(QStringLiteral("true"));
    gone.waitForStarted();
    const qint64 pid = gone.processId();
    gone.waitForFinished();
    qwnote::RecoveredText r;
    r.pid = pid;
    r.path = qwnote::RecoveryFolder() + QStringLiteral("/left-%1.qwrecover").arg(++left_);
    r.file = file;
    r.time = QDateTime::fromString(QStringLiteral("2026-12-31T23:59:00Z"), Qt::ISODate);
    r.code = cdSJis;
    r.eol = nlLF;
    r.text = text;
    EXPECT_TRUE(qwnote::WriteRecoveryFile(r));
    return r.path;
  }

  QTemporaryDir dir;
  QByteArray saved_state_;
  QtBackend backend;
  test::RecordingInput input;
  std::unique_ptr<qwnote::EditorWindow> window;
  QString box_text;
  int left_ = 0;
};

TEST_F(WindowRecoveryTest, AModifiedTextIsCopiedAndTheCopyGoesWhenSaved) {
  const QString doc = WriteFile("doc.txt", "one\n");
  ASSERT_TRUE(window->OpenFile(doc));
  qwnote::WindowRecovery& rec = window->Recovery();
  EXPECT_TRUE(rec.Path().startsWith(dir.filePath("state/qwnote/recovery/")));
  window->Edit().TextWrite(u"新しい ");
  ASSERT_TRUE(window->Edit().modified());
  // Nothing yet while the typing goes on; written after the pause.
  EXPECT_FALSE(QFile::exists(rec.Path()));
  Settle(qwnote::WindowRecovery::kIdleMs + 700);
  ASSERT_TRUE(QFile::exists(rec.Path()));
  EXPECT_EQ(QFile::permissions(rec.Path()) & (QFile::ReadGroup | QFile::ReadOther), 0);
  qwnote::RecoveredText r;
  ASSERT_TRUE(qwnote::ReadRecoveryFile(rec.Path(), r));
  EXPECT_EQ(r.text, window->Edit().Text());
  EXPECT_EQ(r.file, QFileInfo(doc).absoluteFilePath());
  EXPECT_EQ(r.eol, nlLF);
  EXPECT_EQ(r.pid, QApplication::applicationPid());
  EXPECT_EQ(Bytes(doc), "one\n");

  ASSERT_TRUE(window->Save());
  Settle(700);
  EXPECT_FALSE(QFile::exists(rec.Path()));
}

TEST_F(WindowRecoveryTest, APasteKeyWritesTheCopyFirstAndClosingRemovesIt) {
  window->Edit().TextWrite(u"typed before the paste");
  const QString path = window->Recovery().Path();
  QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
  QApplication::sendEvent(&window->Host(), &paste);
  qwnote::RecoveredText r;
  ASSERT_TRUE(qwnote::ReadRecoveryFile(path, r));
  EXPECT_EQ(r.text.substr(0, 22), u"typed before the paste");
  EXPECT_TRUE(r.file.isEmpty());
  // The Paste item of the menu the same way.
  window->Edit().TextWrite(u"+menu");
  QMenu* menu = nullptr;
  QAction* item = nullptr;
  for (QMenu* m : window->findChildren<QMenu*>())
    for (QAction* a : m->actions())
      if (a->shortcut() == QKeySequence(QKeySequence::Paste)) menu = m, item = a;
  ASSERT_NE(item, nullptr);
  menu->popup(QPoint(0, 0));  // laid out, as a user sees it
  const QPoint at = menu->actionGeometry(item).center();
  QMouseEvent release(QEvent::MouseButtonRelease, at, menu->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(menu, &release);
  menu->hide();
  ASSERT_TRUE(qwnote::ReadRecoveryFile(path, r));
  EXPECT_NE(r.text.find(u"+menu"), String::npos);
  // Only copies of qwnotes that stopped are offered: not this one's.
  EXPECT_TRUE(qwnote::LeftRecoveryFiles().empty());
  window->Edit().Setmodified(false);
  window.reset();
  EXPECT_FALSE(QFile::exists(path));
  window = std::make_unique<qwnote::EditorWindow>(input);
}

TEST_F(WindowRecoveryTest, LeftCopiesAreOfferedBack) {
  const QString doc = WriteFile("doc.txt", "on disk\n");
  // Recover: the text, its code, line ends and file, modified; the left
  // copy is replaced by the window's own.
  const QString first = LeaveCopy(doc, u"recovered\r\ntext");
  AnswerNextBox(QStringLiteral("Recover"));
  int made = 0;
  EXPECT_EQ(qwnote::OfferRecovery(nullptr, [&] { return ++made, window.get(); }), 1);
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(box_text.contains(doc)) << box_text.toStdString();
  EXPECT_TRUE(box_text.contains(QStringLiteral("2026")) || box_text.contains(QStringLiteral("26")))
      << box_text.toStdString();
  EXPECT_EQ(window->Edit().Text(), u"recovered\r\ntext");
  EXPECT_TRUE(window->Edit().modified());
  EXPECT_EQ(window->Edit().axCharCode(), cdSJis);
  EXPECT_EQ(window->Edit().axEOLCode(), nlLF);
  EXPECT_EQ(window->FileName(), doc);
  EXPECT_FALSE(QFile::exists(first));
  EXPECT_TRUE(QFile::exists(window->Recovery().Path()));
  EXPECT_EQ(Bytes(doc), "on disk\n");

  // Later keeps a copy for the next start; Discard removes it.
  const QString second = LeaveCopy(QString(), u"untitled");
  AnswerNextBox(QStringLiteral("Later"));
  EXPECT_EQ(qwnote::OfferRecovery(nullptr, [&] { return window.get(); }), 0);
  EXPECT_TRUE(box_text.contains(QStringLiteral("untitled"))) << box_text.toStdString();
  EXPECT_TRUE(QFile::exists(second));
  AnswerNextBox(QStringLiteral("Discard"));
  EXPECT_EQ(qwnote::OfferRecovery(nullptr, [&] { return window.get(); }), 0);
  EXPECT_FALSE(QFile::exists(second));

  // A copy of what its file holds anyway goes without a question.
  const QString same = LeaveCopy(doc, u"on disk\r\n");
  EXPECT_EQ(qwnote::OfferRecovery(nullptr, [&] { return window.get(); }), 0);
  EXPECT_FALSE(QFile::exists(same));
}

TEST(RecoveryFile, AFileCutShortIsNotRead) {
  QTemporaryDir dir;
  qwnote::RecoveredText r;
  r.path = dir.filePath("x.qwrecover");
  r.text = u"abc\xD800";  // a lone surrogate survives too
  r.read = TFileStamp{true, 2049, 1234567, 42, 1767225600123456789};
  ASSERT_TRUE(qwnote::WriteRecoveryFile(r));
  qwnote::RecoveredText back;
  ASSERT_TRUE(qwnote::ReadRecoveryFile(r.path, back));
  EXPECT_EQ(back.text, r.text);
  EXPECT_EQ(back.read, r.read);
  QFile f(r.path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  f.resize(f.size() - 1);
  f.close();
  EXPECT_FALSE(qwnote::ReadRecoveryFile(r.path, back));
}

}  // namespace
}  // namespace qw

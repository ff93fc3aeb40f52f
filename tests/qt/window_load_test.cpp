// SPDX-License-Identifier: MIT
// qwnote's window when a file does not load: Open, a recent file or a drop
// naming a file that cannot be read says why, and the text and the file
// it belongs to stay as they were, so that a save writes them back
// unchanged.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <new>

#include "qw/qwstrings/textfile.h"
#include "recording_input.h"
#include "window_main.h"

namespace qw {
namespace {

class WindowLoadTest : public ::testing::Test {
 protected:
  WindowLoadTest() {
    SetBackend(&backend);
    TextFileTestHooks().Pause = [](int) {};
    window = std::make_unique<qwnote::EditorWindow>(input);
    window->show();
    Application().ProcessMessages();
    QApplication::processEvents();
  }
  ~WindowLoadTest() override {
    window->Edit().Setmodified(false);
    window.reset();
    TextFileTestHooks() = TextFileHooks{};
    SetFocus(0);
    SetBackend(nullptr);
  }
  // Answers the next message box with OK and keeps its text.
  void AcceptNextBox() {
    QTimer::singleShot(0, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      box_text = box->text();
      box->button(QMessageBox::Ok)->click();
    });
  }
  QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QtBackend backend;
  test::RecordingInput input;
  std::unique_ptr<qwnote::EditorWindow> window;
  QString box_text;
};

TEST_F(WindowLoadTest, AFailedOpenKeepsTheTextAndItsFile) {
  QTemporaryDir dir;
  const QString doc = dir.filePath("doc.txt");
  const QByteArray content = "first line\nsecond line\n";
  {
    QFile f(doc);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
  }
  ASSERT_TRUE(window->OpenFile(doc));
  const String text = window->Edit().Text();
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));

  struct Case {
    QString path;
    QString reason;
    std::function<void()> arrange;
  } const cases[] = {
      {dir.filePath("missing.txt"), ": no such file.", [] {}},
      {dir.filePath("folder"), ": it is a folder.", [] {}},
      {doc, ": not enough memory.", [] { TextFileTestHooks().Reserve = [](uint64_t) { throw std::bad_alloc(); }; }},
      // The limit lowered to a line shorter than the file's first.
      {doc, ": a line is longer than 5 characters, more than the editor can address.",
       [this] { window->Edit().SetMaxLoadLine(5); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    c.arrange();
    AcceptNextBox();
    EXPECT_FALSE(window->OpenFile(c.path));
    EXPECT_EQ(box_text, "Cannot read " + c.path + c.reason);
    EXPECT_EQ(window->FileName(), QFileInfo(doc).absoluteFilePath());
    EXPECT_EQ(window->Edit().Text(), text);
    EXPECT_FALSE(window->Edit().modified());
    TextFileTestHooks().Reserve = nullptr;
    window->Edit().SetMaxLoadLine(TQWEdit::kMaxLoadLine);
  }

  // A drop of a file that cannot be read goes the same way.
  auto* data = new QMimeData;
  data->setUrls({QUrl::fromLocalFile(dir.filePath("missing.txt"))});
  box_text.clear();
  AcceptNextBox();
  QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &enter);
  QDropEvent drop(QPointF(50, 50), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &drop);
  delete data;
  EXPECT_EQ(box_text, "Cannot read " + dir.filePath("missing.txt") + ": no such file.");
  EXPECT_EQ(window->Edit().Text(), text);

  // Saving now writes the file back as it was.
  ASSERT_TRUE(window->Save());
  EXPECT_EQ(Bytes(doc), content);
}

}  // namespace
}  // namespace qw

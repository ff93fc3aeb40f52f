// SPDX-License-Identifier: MIT
// The window's settings under XDG_CONFIG_HOME: the view kept by a window
// closed and restored in the next, the session's files and lines, Save
// As's last code, and damaged files and values that leave the defaults.
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include "file_lines.h"
#include "window_fixture.h"
#include "window_settings.h"

namespace qw {
namespace {

class WindowSettingsTest : public WindowTest {
 protected:
  WindowSettingsTest() {
    saved_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
  }
  ~WindowSettingsTest() override { qputenv("XDG_CONFIG_HOME", saved_); }
  void WriteSettings(const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(qwnote::SettingsPath()).absolutePath());
    QFile f(qwnote::SettingsPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QTemporaryDir dir;
  QByteArray saved_;
};

TEST_F(WindowSettingsTest, ViewKeptByTheWindowClosedComesToTheNext) {
  EXPECT_TRUE(qwnote::SettingsPath().startsWith(dir.path()));
  TQWEdit& e = window->Edit();
  e.SetShowRuler(true);
  e.SetShowLineNumber(true);
  e.SetShowTAB(true);
  e.SetWordWrap(true);
  e.SetColumn(72);
  e.Font().SetSize(17);
  window->resize(555, 444);
  ASSERT_TRUE(window->close());
  window = std::make_unique<qwnote::EditorWindow>(input);
  TQWEdit& f = window->Edit();
  EXPECT_FALSE(f.ShowRuler());  // a window as made has the defaults
  window->RestoreSettings();
  window->show();
  Settle();
  EXPECT_TRUE(f.ShowRuler());
  EXPECT_TRUE(f.ShowLineNumber());
  EXPECT_TRUE(f.ShowTAB());
  EXPECT_TRUE(f.WordWrap());
  EXPECT_EQ(f.Column(), 72);
  EXPECT_EQ(f.Font().Size(), 17);
  EXPECT_EQ(window->size(), QSize(555, 444));
  // The View menu shows them checked when it opens.
  QAction* ruler = Action("Ruler");
  ASSERT_NE(ruler, nullptr);
  QMenu* view = nullptr;
  for (QMenu* m : window->findChildren<QMenu*>())
    if (m->title().remove('&') == "View") view = m;
  ASSERT_NE(view, nullptr);
  emit view->aboutToShow();
  EXPECT_TRUE(ruler->isChecked());
}

TEST_F(WindowSettingsTest, SessionKeepsTheOpenFilesAndTheirLines) {
  const QString a = dir.filePath("a.txt"), b = dir.filePath("b.txt");
  for (const QString& p : {a, b}) {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1\n2\n3\n4\n5\n6\n");
  }
  ASSERT_TRUE(window->OpenFile(a));
  qwnote::GoToFileLine(window->Edit(), 4);
  qwnote::EditorWindow other(input);
  other.show();
  ASSERT_TRUE(other.OpenFile(b, cdEUC));
  qwnote::GoToFileLine(other.Edit(), 2);
  // Closing one of two keeps the other; Quit keeps every window.
  ASSERT_TRUE(other.close());
  std::vector<qwnote::SessionFile> s = qwnote::LastSession();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].path, a);
  EXPECT_EQ(s[0].line, 4);
  other.show();
  qwnote::QuitAll();
  s = qwnote::LastSession();
  ASSERT_EQ(s.size(), 2u);
  const qwnote::SessionFile& kb = s[0].path == b ? s[0] : s[1];
  EXPECT_EQ(kb.path, b);
  EXPECT_EQ(kb.line, 2);
  EXPECT_EQ(kb.code, cdEUC);
}

TEST_F(WindowSettingsTest, SaveAsOffersTheCodeChosenLast) {
  TCharCode code = cdUTF_8;
  TEOLCode eol = nlLF;
  qwnote::LastSaveAsCode(code, eol);
  EXPECT_EQ(code, cdUTF_8);  // none chosen yet
  qwnote::KeepSaveAsCode(cdSJis, nlCRLF);
  qwnote::LastSaveAsCode(code, eol);
  EXPECT_EQ(code, cdSJis);
  EXPECT_EQ(eol, nlCRLF);
}

TEST_F(WindowSettingsTest, DamagedFileOrValuesLeaveTheDefaults) {
  // A file that does not read as settings is moved aside and said; a new
  // one is written.
  for (const QByteArray& garbage : {QByteArray("[view\nruler=true\n"), QByteArray("\xff\xfe\x01\0ruler=true\n", 16)}) {
    SCOPED_TRACE(garbage.toStdString());
    WriteSettings(garbage);
    window->Edit().SetShowRuler(false);
    window->RestoreSettings();
    EXPECT_FALSE(window->Edit().ShowRuler());
    const QString said = qwnote::TakeSettingsWarning();
    EXPECT_TRUE(said.contains("could not be read")) << said.toStdString();
    EXPECT_TRUE(qwnote::TakeSettingsWarning().isEmpty());  // said once
    QFile aside(qwnote::SettingsPath() + ".damaged");
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), garbage);
    window->Edit().SetShowRuler(true);
    window->KeepSettings();
    EXPECT_EQ(qwnote::OpenSettings()->value("view/ruler").toString(), "true");
  }

  // Values of the wrong kind or out of range are passed over.
  WriteSettings(
      "[view]\nruler=yes\ncolumn=5\nword_wrap=2\n[font]\nsize=9999\nface=\n[window]\ngeometry=@ByteArray(junk)\n"
      "[session]\nsize=3\n1\\file=relative.txt\n2\\file=/\n2\\line=-4\n2\\code=NOPE\n");
  window = std::make_unique<qwnote::EditorWindow>(input);
  const int32_t column = window->Edit().Column(), size = window->Edit().Font().Size();
  const bool wrap = window->Edit().WordWrap();
  window->RestoreSettings();
  EXPECT_FALSE(window->Edit().ShowRuler());
  EXPECT_EQ(window->Edit().Column(), column);
  EXPECT_EQ(window->Edit().Font().Size(), size);
  EXPECT_EQ(window->Edit().WordWrap(), wrap);
  const std::vector<qwnote::SessionFile> s = qwnote::LastSession();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].line, 1);
  EXPECT_EQ(s[0].code, cdAuto);
  EXPECT_TRUE(qwnote::TakeSettingsWarning().isEmpty());
}

}  // namespace
}  // namespace qw

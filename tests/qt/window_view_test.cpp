// SPDX-License-Identifier: MIT
// qwnote's window applies fonts, zoom and view toggles at once, its font
// dialog offers the Japanese faces, and its shortcuts each fire their item
// once under every Qt platform theme here.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QKeySequence>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <map>

#include "window_fixture.h"
#include "x_session.h"

namespace qw {
namespace {

// Rows of the image with dark pixels in the text area's first columns.
int InkRows(const PixelBuffer& img, int32_t x0, int32_t x1) {
  int rows = 0;
  for (int32_t y = 0; y < img.Height(); ++y) {
    bool ink = false;
    for (int32_t x = x0; x < std::min(x1, img.Width()) && !ink; ++x) ink = (ColorOf(img.At(x, y)) & 0xFF) < 100;
    rows += ink;
  }
  return rows;
}

TEST_F(LiveWindowTest, ZoomAppliesAtOnce) {
  window->Edit().SetText(u"日本語\r\n");
  Settle();
  const int before = InkRows(*window->Host().Image(), 0, 200);
  const int height = window->Edit().FontHeight();
  for (int i = 0; i < 3; ++i) Action("Larger")->trigger();
  Settle();
  const int after = InkRows(*window->Host().Image(), 0, 200);
  EXPECT_GT(window->Edit().FontHeight(), height);
  EXPECT_GE(after, before + 3) << before << " → " << after;
  Action("Normal Size")->trigger();
  Settle();
  EXPECT_EQ(window->Edit().FontHeight(), height);
  EXPECT_EQ(InkRows(*window->Host().Image(), 0, 200), before);
}

// The font dialog offers the installed faces that cover Japanese,
// monospaced ones first, and the face chosen there is the one drawn.
TEST_F(LiveWindowTest, TheFontDialogListsJapaneseFacesAndDrawsTheChosenOne) {
  const QStringList faces = qwnote::EditorWindow::JapaneseFamilies();
  if (faces.size() < 2) GTEST_SKIP() << "fewer than two Japanese faces installed";
  bool proportional_seen = false;
  for (const QString& f : faces) {
    SCOPED_TRACE(f.toStdString());
    EXPECT_TRUE(QFontDatabase::writingSystems(f).contains(QFontDatabase::Japanese));
    const bool fixed = QFontDatabase::isFixedPitch(f);
    EXPECT_FALSE(fixed && proportional_seen) << "a monospaced face after a proportional one";
    proportional_seen |= !fixed;
  }
  window->Edit().SetText(u"日本語のテキスト\r\n");
  Settle();
  const QString first = QString::fromStdU16String(window->Edit().Font().Name());
  QString chosen;  // a listed face other than the one in use
  for (const QString& f : faces)
    if (f != first && chosen.isEmpty()) chosen = f;

  QStringList listed;
  auto choose = [&](const QString& face) {
    AnswerDialogs({[&listed, face](QWidget* d) {
      auto* box = d->findChild<QComboBox*>();
      ASSERT_NE(box, nullptr);
      listed.clear();
      for (int i = 0; i < box->count(); ++i) listed << box->itemText(i);
      box->setCurrentText(face);
      d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    }});
    Action("Font…")->trigger();
    Settle();
    EXPECT_EQ(QString::fromStdU16String(window->Edit().Font().Name()), face);
    return *window->Host().Image();
  };
  auto same = [](const PixelBuffer& a, const PixelBuffer& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Data(), a.Data() + size_t(a.Width()) * size_t(a.Height()), b.Data());
  };
  // The face in use chosen again, then another, then the first once more.
  const PixelBuffer before = choose(first);
  for (const QString& f : faces) EXPECT_TRUE(listed.contains(f)) << f.toStdString();
  EXPECT_FALSE(same(before, choose(chosen))) << "the text is drawn in " << chosen.toStdString();
  EXPECT_TRUE(same(before, choose(first)));
}

// A toggle gives what a window that was laid out again from scratch (by a
// resize) shows: the caret in the text, beside the gutter, not in it.
TEST_F(LiveWindowTest, ViewTogglesApplyAtOnceWithTheCaretInTheText) {
  window->Edit().SetText(u"一行目\r\n二行目\r\n");
  window->Host().setFocus();
  Settle();
  window->Edit().CurSet(1, 1, crNormal);
  Settle();
  for (const char* item : {"Line Numbers", "Ruler"}) {
    SCOPED_TRACE(item);
    const TPoint off = GetCaretState().pos;
    Action(item)->trigger();
    Settle();
    const TPoint on = GetCaretState().pos;
    EXPECT_NE(on, off);
    const PixelBuffer shown = *window->Host().Image();
    // Laid out again by a resize there and back.
    window->resize(window->size() + QSize(8, 8));
    Settle();
    window->resize(window->size() - QSize(8, 8));
    Settle();
    EXPECT_EQ(GetCaretState().pos, on);
    const PixelBuffer& again = *window->Host().Image();
    EXPECT_TRUE(shown.Width() == again.Width() && shown.Height() == again.Height() &&
                std::equal(shown.Data(), shown.Data() + size_t(shown.Width()) * size_t(shown.Height()), again.Data()));
  }
}

// Each shortcut of the table fires its item, once; no other item fires.
TEST_F(WindowTest, EveryShortcutFiresItsItemOnce) {
  std::map<QAction*, int> fired;
  std::map<QAction*, QString> names;
  for (QAction* a : window->findChildren<QAction*>()) {
    if (a->shortcuts().isEmpty()) continue;
    QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);  // count instead of act
    QObject::disconnect(a, &QAction::toggled, nullptr, nullptr);
    QObject::connect(a, &QAction::triggered, [&fired, a] { ++fired[a]; });
    names[a] = a->text().remove('&');
  }
  ASSERT_GE(names.size(), 20u);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  window->Host().setFocus();
  for (const auto& [action, name] : names) {
    for (const QKeySequence& keys : action->shortcuts()) {
      SCOPED_TRACE((name + " " + keys.toString()).toStdString());
      fired.clear();
      const QKeyCombination k = keys[0];
      QTest::keyClick(&window->Host(), k.key(), k.keyboardModifiers());
      QApplication::processEvents();
      EXPECT_EQ(fired[action], 1);
      int total = 0;
      for (const auto& [a, n] : fired) total += n;
      EXPECT_EQ(total, 1);
    }
  }
}

// Each theme in a program of its own, on a virtual X display (the GTK 3
// theme needs one); without a display, the themes that do not.
TEST(WindowShortcuts, FireOnceUnderEveryPlatformTheme) {
  if (qEnvironmentVariableIsSet("QWTEST_THEME_CHILD")) GTEST_SKIP() << "run by the test itself";
  test::XSession x;
  const bool display = x.Start();
  QStringList skipped;
  // Qt's own themes and the GTK 3 plugin, the themes installed here.
  for (const char* theme : {"", "generic", "gnome", "kde", "gtk3"}) {
    SCOPED_TRACE(theme);
    if (!display && std::string(theme) == "gtk3") {
      skipped << QString::fromLatin1(theme);
      continue;
    }
    QProcessEnvironment env = display ? x.Env() : QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QString::fromLatin1(theme));
    env.insert(QStringLiteral("QWTEST_THEME_CHILD"), QStringLiteral("1"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=WindowTest.EveryShortcutFiresItsItemOnce")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
  }
  if (!skipped.isEmpty())
    GTEST_SKIP() << "no X display (" << x.Why().toStdString() << "): not run under " << skipped.join(' ').toStdString();
}

}  // namespace
}  // namespace qw

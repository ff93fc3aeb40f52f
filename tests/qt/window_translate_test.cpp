// SPDX-License-Identifier: MIT
// The window in Japanese and in English: the menu titles, the items and
// their keys, the status bar and the title, as the locale chooses them.
#include <QMenuBar>

#include "window_fixture.h"
#include "window_translate.h"

namespace qw {
namespace {

class WindowTranslateTest : public WindowTest {
 protected:
  ~WindowTranslateTest() override { qwnote::RemoveTranslations(); }
  // A window made after the translations for `locale` were installed.
  void Remake(const char* locale, bool translated) {
    window.reset();
    EXPECT_EQ(qwnote::InstallTranslations(QLocale(QString::fromLatin1(locale))), translated) << locale;
    window = std::make_unique<qwnote::EditorWindow>(input);
    window->show();
    Settle();
  }
  QStringList MenuTitles() {
    QStringList out;
    for (QAction* a : window->menuBar()->actions()) out << a->text();
    return out;
  }
};

TEST_F(WindowTranslateTest, MenusStatusAndTitleFollowTheLocale) {
#ifndef QWNOTE_TRANSLATIONS
  GTEST_SKIP() << "built without Qt's Linguist tools";
#else
  Remake("ja_JP", true);
  EXPECT_EQ(MenuTitles(), (QStringList{"ファイル(&F)", "編集(&E)", "表示(&V)"}));
  EXPECT_EQ(window->windowTitle(), "無題 - qwnote");
  EXPECT_EQ(window->StatusFields().first(), "1 行, 1 桁");
  // The keys are the same in every language.
  QAction* save = Action("保存(S)");
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
  for (const char* english : {"en_US", "C", "de_DE"}) {
    SCOPED_TRACE(english);
    Remake(english, false);
    EXPECT_EQ(MenuTitles(), (QStringList{"&File", "&Edit", "&View"}));
    EXPECT_EQ(window->windowTitle(), "Untitled - qwnote");
  }
#endif
}

}  // namespace
}  // namespace qw

// SPDX-License-Identifier: MIT
// The editor window's menus and their shortcuts, from one table spelled
// out key by key: the platform theme's standard keys differ between
// themes, and under some two items share one (and then neither fires).
// The control's own keys (the arrows, Home, End, …) reach it untouched.
#include <QActionGroup>
#include <QApplication>
#include <QMenuBar>
#include <QSignalBlocker>

#include "window_main.h"
#include "window_settings.h"

namespace qwnote {
namespace {

// A checkable View item bound to one boolean property of the control.
struct Toggle {
  // UTF-8 text; the & marks the menu's mnemonic letter.
  const char* label;
  // Plain function pointers: the lambdas in the tables must capture nothing, or they would not
  // convert.
  bool (*get)(qw::TQWEdit&);
  void (*set)(qw::TQWEdit&, bool);
};

const Toggle kViewToggles[] = {
    {QT_TRANSLATE_NOOP("qwnote", "&Word Wrap"), [](qw::TQWEdit& e) { return e.WordWrap(); },
     [](qw::TQWEdit& e, bool v) {
       e.SetWordWrap(v);
       e.SetHorzScrollBar(!v);
     }},
    {QT_TRANSLATE_NOOP("qwnote", "&Ruler"), [](qw::TQWEdit& e) { return e.ShowRuler(); },
     [](qw::TQWEdit& e, bool v) { e.SetShowRuler(v); }},
    {QT_TRANSLATE_NOOP("qwnote", "&Line Numbers"), [](qw::TQWEdit& e) { return e.ShowLineNumber(); },
     [](qw::TQWEdit& e, bool v) { e.SetShowLineNumber(v); }},
    {QT_TRANSLATE_NOOP("qwnote", "Free &Caret"), [](qw::TQWEdit& e) { return e.FreeCaretMode(); },
     [](qw::TQWEdit& e, bool v) { e.SetFreeCaretMode(v); }},
};

const Toggle kMarks[] = {
    {QT_TRANSLATE_NOOP("qwnote", "&Line Ends"), [](qw::TQWEdit& e) { return e.ShowCR(); },
     [](qw::TQWEdit& e, bool v) { e.SetShowCR(v); }},
    {QT_TRANSLATE_NOOP("qwnote", "&End of Text"), [](qw::TQWEdit& e) { return e.ShowEOF(); },
     [](qw::TQWEdit& e, bool v) { e.SetShowEOF(v); }},
    {QT_TRANSLATE_NOOP("qwnote", "&Tabs"), [](qw::TQWEdit& e) { return e.ShowTAB(); },
     [](qw::TQWEdit& e, bool v) { e.SetShowTAB(v); }},
    {QT_TRANSLATE_NOOP("qwnote", "&Full-width Spaces"), [](qw::TQWEdit& e) { return e.ShowDblSpace(); },
     [](qw::TQWEdit& e, bool v) { e.SetShowDblSpace(v); }},
    {QT_TRANSLATE_NOOP("qwnote", "&Half-width Spaces"), [](qw::TQWEdit& e) { return e.ShowSglSpace(); },
     [](qw::TQWEdit& e, bool v) { e.SetShowSglSpace(v); }},
};

// Item (its text without the '&') and its keys, in Qt's portable text.
struct Shortcut {
  const char* item;
  const char* keys;
};
const Shortcut kShortcuts[] = {
    {"New", "Ctrl+N"},
    {"Open…", "Ctrl+O"},
    {"Save", "Ctrl+S"},
    {"Save As…", "Ctrl+Shift+S"},
    {"Close", "Ctrl+W"},
    {"Quit", "Ctrl+Q"},
    {"Undo", "Ctrl+Z"},
    {"Redo", "Ctrl+Y, Ctrl+Shift+Z"},
    {"Cut", "Ctrl+X"},
    {"Copy", "Ctrl+C"},
    {"Paste", "Ctrl+V"},
    {"Select All", "Ctrl+A"},
    {"Find…", "Ctrl+F"},
    {"Find Next", "F3, Ctrl+G"},
    {"Find Previous", "Shift+F3, Ctrl+Shift+G"},
    {"Replace…", "Ctrl+H"},
    {"Go to Line…", "Ctrl+L"},
    {"Larger", "Ctrl++, Ctrl+=, Ctrl+Shift++, Ctrl+Shift+="},
    {"Smaller", "Ctrl+-"},
    {"Normal Size", "Ctrl+0"},
};

}  // namespace

QList<QKeySequence> EditorWindow::ShortcutsOf(const QString& item) {
  for (const Shortcut& s : kShortcuts) {
    if (item != QString::fromUtf8(s.item)) continue;
    QList<QKeySequence> keys;
    for (const QString& k : QString::fromLatin1(s.keys).split(QStringLiteral(", ")))
      keys << QKeySequence::fromString(k, QKeySequence::PortableText);
    return keys;
  }
  return {};
}

void EditorWindow::BuildMenus() {
  auto after = [this] {
    qw::Application().ProcessMessages();
    UpdateStatus();
  };
  // An edit command of the control's, then the status bar; a change
  // too large to undo asks first, and a copy gives other programs the
  // document's line ends.
  auto edit_command = [this, after](QMenu* m, const char* label, void (*call)(qw::TQWEdit&)) {
    QAction* a = m->addAction(QString::fromUtf8(label));
    connect(a, &QAction::triggered, this, [this, after, label, call] {
      QString name = QString::fromUtf8(label).remove(QLatin1Char('&'));
      if ((name == QStringLiteral("Cut") && !ConfirmChange(SelectionUnits())) ||
          (name == QStringLiteral("Paste") && !ConfirmPaste()))
        return;
      call(Edit());
      if (name == QStringLiteral("Copy") || name == QStringLiteral("Cut")) AfterCopy();
      after();
    });
  };
  auto toggle = [this](QMenu* m, const Toggle& t) {
    QAction* a = m->addAction(QString::fromUtf8(t.label));
    a->setCheckable(true);
    a->setChecked(t.get(Edit()));
    connect(a, &QAction::toggled, this, [this, set = t.set](bool v) {
      set(Edit(), v);
      ApplyView();
    });
    // The control's state as settings or --set left it, when the menu opens.
    connect(m, &QMenu::aboutToShow, a, [this, a, get = t.get] {
      const QSignalBlocker quiet(a);
      a->setChecked(get(Edit()));
    });
    return a;
  };

  QMenu* file = menuBar()->addMenu(QStringLiteral(QT_TR_NOOP("&File")));
  file->addAction(QStringLiteral(QT_TR_NOOP("&New")), this, [this] { NewFile(); });
  file->addAction(QStringLiteral(QT_TR_NOOP("&Open…")), this, [this] { OpenDialog(false); });
  file->addAction(QStringLiteral(QT_TR_NOOP("Open with &Code…")), this, [this] { OpenDialog(true); });
  recent_menu_ = file->addMenu(QStringLiteral(QT_TR_NOOP("&Recent Files")));
  file->addSeparator();
  file->addAction(QStringLiteral(QT_TR_NOOP("&Save")), this, [this] { Save(); });
  file->addAction(QStringLiteral(QT_TR_NOOP("Save &As…")), this, [this] { SaveAs(); });
  file->addSeparator();
  file->addAction(QStringLiteral(QT_TR_NOOP("C&lose")), this, [this] { close(); });
  file->addAction(QStringLiteral(QT_TR_NOOP("&Quit")), this, [] { QuitAll(); });

  QMenu* edit = menuBar()->addMenu(QStringLiteral(QT_TR_NOOP("&Edit")));
  edit_command(edit, QT_TR_NOOP("&Undo"), [](qw::TQWEdit& e) { e.Undo(); });
  edit_command(edit, QT_TR_NOOP("&Redo"), [](qw::TQWEdit& e) { e.Redo(); });
  edit->addSeparator();
  edit_command(edit, QT_TR_NOOP("Cu&t"), [](qw::TQWEdit& e) { e.Cut(); });
  edit_command(edit, QT_TR_NOOP("&Copy"), [](qw::TQWEdit& e) { e.CopyToClipboard(); });
  edit_command(edit, QT_TR_NOOP("&Paste"), [](qw::TQWEdit& e) { e.Paste(); });
  edit_command(edit, QT_TR_NOOP("Select &All"), [](qw::TQWEdit& e) { e.SelectAll(); });
  toggle(edit, Toggle{QT_TR_NOOP("&Box Selection"), [](qw::TQWEdit& e) { return e.BoxSelMode(); },
                      [](qw::TQWEdit& e, bool v) { e.SetBoxSelMode(v); }});
  edit->addSeparator();
  edit->addAction(QStringLiteral(QT_TR_NOOP("&Find…")), this, [this] { Find(); });
  edit->addAction(QStringLiteral(QT_TR_NOOP("Find &Next")), this, [this] { FindNext(true); });
  edit->addAction(QStringLiteral(QT_TR_NOOP("Find Pre&vious")), this, [this] { FindNext(false); });
  edit->addAction(QStringLiteral(QT_TR_NOOP("R&eplace…")), this, [this] { Replace(); });
  edit->addAction(QStringLiteral(QT_TR_NOOP("&Go to Line…")), this, [this] { GoToLine(); });

  QMenu* view = menuBar()->addMenu(QStringLiteral(QT_TR_NOOP("&View")));
  for (const Toggle& t : kViewToggles) toggle(view, t);
  view->addAction(QStringLiteral(QT_TR_NOOP("Wrap Col&umn…")), this, [this] { SetColumnDialog(); });
  QMenu* marks = view->addMenu(QStringLiteral(QT_TR_NOOP("&Marks")));
  for (const Toggle& t : kMarks) toggle(marks, t);
  view->addSeparator();
  view->addAction(QStringLiteral(QT_TR_NOOP("&Font…")), this, [this] { ChooseFont(); });
  view->addAction(QStringLiteral(QT_TR_NOOP("Lar&ger")), this, [this] { ChangeFontSize(1); });
  view->addAction(QStringLiteral(QT_TR_NOOP("&Smaller")), this, [this] { ChangeFontSize(-1); });
  view->addAction(QStringLiteral(QT_TR_NOOP("N&ormal Size")), this, [this] { ResetFontSize(); });

  for (QAction* a : findChildren<QAction*>()) {
    const QList<QKeySequence> keys = ShortcutsOf(a->text().remove(QLatin1Char('&')));
    if (keys.isEmpty()) continue;
    a->setShortcuts(keys);
    // Also while the menu bar is hidden or another widget of the window has the focus.
    a->setShortcutContext(Qt::WindowShortcut);
  }
  // The items are made and given their keys in English, then shown in
  // the user's language.
  for (QAction* a : findChildren<QAction*>())
    if (!a->text().isEmpty()) a->setText(tr(a->text().toUtf8().constData()));
}

}  // namespace qwnote

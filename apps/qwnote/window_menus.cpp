// SPDX-License-Identifier: MIT
// The editor window's menus. Shortcuts are Qt's standard keys; the
// control's own keys (the arrows, Home, End, …) reach it untouched.
#include <QActionGroup>
#include <QApplication>
#include <QMenuBar>

#include "window_main.h"

namespace qwnote {
namespace {

// A checkable View item bound to one boolean property of the control.
struct Toggle {
  const char* label;
  bool (*get)(qw::TQWEdit&);
  void (*set)(qw::TQWEdit&, bool);
};

const Toggle kViewToggles[] = {
    {"&Word Wrap", [](qw::TQWEdit& e) { return e.WordWrap(); }, [](qw::TQWEdit& e, bool v) { e.SetWordWrap(v); }},
    {"&Ruler", [](qw::TQWEdit& e) { return e.ShowRuler(); }, [](qw::TQWEdit& e, bool v) { e.SetShowRuler(v); }},
    {"&Line Numbers", [](qw::TQWEdit& e) { return e.ShowLineNumber(); },
     [](qw::TQWEdit& e, bool v) { e.SetShowLineNumber(v); }},
    {"Free &Caret", [](qw::TQWEdit& e) { return e.FreeCaretMode(); },
     [](qw::TQWEdit& e, bool v) { e.SetFreeCaretMode(v); }},
};

const Toggle kMarks[] = {
    {"&Line Ends", [](qw::TQWEdit& e) { return e.ShowCR(); }, [](qw::TQWEdit& e, bool v) { e.SetShowCR(v); }},
    {"&End of Text", [](qw::TQWEdit& e) { return e.ShowEOF(); }, [](qw::TQWEdit& e, bool v) { e.SetShowEOF(v); }},
    {"&Tabs", [](qw::TQWEdit& e) { return e.ShowTAB(); }, [](qw::TQWEdit& e, bool v) { e.SetShowTAB(v); }},
    {"&Full-width Spaces", [](qw::TQWEdit& e) { return e.ShowDblSpace(); },
     [](qw::TQWEdit& e, bool v) { e.SetShowDblSpace(v); }},
    {"&Half-width Spaces", [](qw::TQWEdit& e) { return e.ShowSglSpace(); },
     [](qw::TQWEdit& e, bool v) { e.SetShowSglSpace(v); }},
};

}  // namespace

void EditorWindow::BuildMenus() {
  auto after = [this] {
    qw::Application().ProcessMessages();
    UpdateStatus();
  };
  // An edit command of the control's, then the status bar.
  auto edit_command = [this, after](QMenu* m, const char* label, QKeySequence keys, void (*call)(qw::TQWEdit&)) {
    QAction* a = m->addAction(QString::fromUtf8(label));
    a->setShortcut(keys);
    connect(a, &QAction::triggered, this, [this, after, call] {
      call(Edit());
      after();
    });
  };
  auto toggle = [this, after](QMenu* m, const Toggle& t) {
    QAction* a = m->addAction(QString::fromUtf8(t.label));
    a->setCheckable(true);
    a->setChecked(t.get(Edit()));
    connect(a, &QAction::toggled, this, [this, after, set = t.set](bool v) {
      set(Edit(), v);
      after();
    });
    return a;
  };

  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("&New"), QKeySequence::New, this, [this] { NewFile(); });
  file->addAction(QStringLiteral("&Open…"), QKeySequence::Open, this, [this] { OpenDialog(false); });
  file->addAction(QStringLiteral("Open with &Code…"), this, [this] { OpenDialog(true); });
  recent_menu_ = file->addMenu(QStringLiteral("&Recent Files"));
  file->addSeparator();
  file->addAction(QStringLiteral("&Save"), QKeySequence::Save, this, [this] { Save(); });
  file->addAction(QStringLiteral("Save &As…"), QKeySequence::SaveAs, this, [this] { SaveAs(); });
  file->addSeparator();
  file->addAction(QStringLiteral("&Quit"), QKeySequence::Quit, this, [this] { close(); });

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  edit_command(edit, "&Undo", QKeySequence::Undo, [](qw::TQWEdit& e) { e.Undo(); });
  edit_command(edit, "&Redo", QKeySequence::Redo, [](qw::TQWEdit& e) { e.Redo(); });
  edit->addSeparator();
  edit_command(edit, "Cu&t", QKeySequence::Cut, [](qw::TQWEdit& e) { e.Cut(); });
  edit_command(edit, "&Copy", QKeySequence::Copy, [](qw::TQWEdit& e) { e.CopyToClipboard(); });
  edit_command(edit, "&Paste", QKeySequence::Paste, [](qw::TQWEdit& e) { e.Paste(); });
  edit_command(edit, "Select &All", QKeySequence::SelectAll, [](qw::TQWEdit& e) { e.SelectAll(); });
  toggle(edit, Toggle{"&Box Selection", [](qw::TQWEdit& e) { return e.BoxSelMode(); },
                      [](qw::TQWEdit& e, bool v) { e.SetBoxSelMode(v); }});
  edit->addSeparator();
  edit->addAction(QStringLiteral("&Find…"), QKeySequence::Find, this, [this] { Find(); });
  edit->addAction(QStringLiteral("Find &Next"), QKeySequence::FindNext, this, [this] { FindNext(true); });
  edit->addAction(QStringLiteral("Find Pre&vious"), QKeySequence::FindPrevious, this, [this] { FindNext(false); });
  edit->addAction(QStringLiteral("R&eplace…"), QKeySequence::Replace, this, [this] { Replace(); });
  edit->addAction(QStringLiteral("&Go to Line…"), QKeySequence(Qt::CTRL | Qt::Key_G), this, [this] { GoToLine(); });

  QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
  for (const Toggle& t : kViewToggles) toggle(view, t);
  view->addAction(QStringLiteral("Wrap &Column…"), this, [this] { SetColumnDialog(); });
  QMenu* marks = view->addMenu(QStringLiteral("&Marks"));
  for (const Toggle& t : kMarks) toggle(marks, t);
  view->addSeparator();
  view->addAction(QStringLiteral("&Font…"), this, [this] { ChooseFont(); });
  view->addAction(QStringLiteral("&Larger"), QKeySequence::ZoomIn, this, [this] { ChangeFontSize(1); });
  view->addAction(QStringLiteral("&Smaller"), QKeySequence::ZoomOut, this, [this] { ChangeFontSize(-1); });
}

}  // namespace qwnote

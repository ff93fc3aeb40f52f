// SPDX-License-Identifier: MIT
// qw::EditWidget: the edit control as a Qt widget, for applications that
// would otherwise take QPlainTextEdit. It lives anywhere in a widget tree
// (layouts, splitters, tabs, dialogs, several in one window) and speaks
// Qt: QString text, slots for the edit commands, signals for changes.
// Everything else the control offers is reached through edit().
//
// The widget needs a QApplication. It runs the control on the Qt backend;
// when the program installed none, the first widget installs one shared by
// all of them for the rest of the application's life.
#pragma once

#include <QFrame>
#include <QString>
#include <memory>

#include "qw/platform/export.h"
#include "qw/qwstrings/codes.h"

namespace qw {

class IUserInput;
class TQWEdit;

class QW_API EditWidget : public QFrame {
  Q_OBJECT

 public:
  // A place in the text: the logical line (a wrapped line counts once)
  // and the column in it, both from 0, the column in UTF-16 units as
  // QString counts them.
  struct Position {
    int line = 0;
    int column = 0;
    friend bool operator==(const Position&, const Position&) = default;
  };

  explicit EditWidget(QWidget* parent = nullptr);
  // With the user's input going to `input` (a recorder or a logger in
  // front of UserInput()) instead of straight to the window system.
  explicit EditWidget(IUserInput& input, QWidget* parent = nullptr);
  ~EditWidget() override;

  // The control itself, for what the widget does not wrap. Its events
  // (OnChange, OnChangeModify, OnMoveCaret, OnSelectionChange,
  // OnChangeRedoMode) may be set as usual: the widget takes a handler set
  // there in at its next call or event and calls it before its own
  // signals (only a text change made through edit() between the setting
  // and that moment goes without textChanged). A change made through it
  // is painted, and signalled, once control returns to the event loop.
  TQWEdit& edit();
  const TQWEdit& edit() const;
  // The widget inside the frame that shows the control's window and takes
  // its input and the focus, as a scroll area's viewport. A control whose
  // window is made again (a new border style, edit().RecreateWnd()) gets
  // a new one; viewportChanged tells.
  QWidget* viewport() const;

  // ---- text ----
  // Any line ends (CR LF, LF, CR) come back from toPlainText as they were
  // given; the control keeps them as its line-end code.
  void setPlainText(const QString& text);
  QString toPlainText() const;
  // Loads a file in `code` (cdAuto detects it); false when it could not be
  // read, the text then left as it was and errorString() saying why.
  bool load(const QString& path, TCharCode code = cdAuto);
  // Saves in the text's own code and line ends, or in the given ones.
  // Nothing is lost without being asked for: a text with characters the
  // code cannot hold, or one not loaded whole (binary data, undecodable
  // bytes) over the file it came from, is not saved (false, with
  // errorString()); edit().SaveToFile2 writes such texts all the same.
  bool save(const QString& path);
  bool save(const QString& path, TCharCode code, TEOLCode eol);
  // The code and line ends the text was read in (or last saved with).
  TCharCode charCode() const;
  TEOLCode eolCode() const;
  QString errorString() const;

  bool isModified() const;
  void setModified(bool modified);
  bool isReadOnly() const;
  void setReadOnly(bool readOnly);
  // Wraps at `column` half-width cells (a full-width character takes two);
  // 0 or less: no wrap. wordWrap() gives the column, 0 when off.
  void setWordWrap(int column);
  int wordWrap() const;
  // Whether Tab types a tab (true, the control's default) or moves the
  // focus to the next widget, Shift+Tab to the one before.
  bool wantTabs() const;
  void setWantTabs(bool want);
  // Whether the window's shortcuts win over every key, also those the
  // control handles itself (Ctrl+C, typing): for an application whose
  // menus carry the edit commands. Off by default.
  bool windowShortcutsFirst() const;
  void setWindowShortcutsFirst(bool first);

  // ---- cursor and selection ----
  Position cursorPosition() const;
  // Moves the cursor (clamped into the text) and drops the selection.
  void setCursorPosition(Position p);
  bool hasSelection() const;
  // The selection's ends in text order (both the cursor without one).
  Position selectionStart() const;
  Position selectionEnd() const;
  // Selects from `anchor` to `cursor`, where the cursor goes.
  void setSelection(Position anchor, Position cursor);
  QString selectedText() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 public Q_SLOTS:
  void undo();
  void redo();
  void cut();
  void copy();
  void paste();
  void selectAll();
  void clear();

 Q_SIGNALS:
  // Once per change of the text (a typed key, a paste, an undo, a load).
  void textChanged();
  void modificationChanged(bool modified);
  void cursorPositionChanged();
  void selectionChanged();
  void undoAvailable(bool available);
  void redoAvailable(bool available);
  void viewportChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  struct Private;
  std::unique_ptr<Private> d_;
  friend struct Private;
};

}  // namespace qw

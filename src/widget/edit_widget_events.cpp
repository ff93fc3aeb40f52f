// SPDX-License-Identifier: MIT
// The widget's signals, made from the control's events, and its keyboard
// in a widget tree: Tab between widgets, the window's shortcuts beside
// the keys the control needs.
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <iterator>
#include <utility>

#include "edit_widget_private.h"
#include "qw/platform/messages.h"

namespace qw {

// ---- the control's events ----

template <unsigned What, class... A>
void EditWidget::Private::AdoptOne(std::function<void(A...)>& slot) {
  // Calls what the application set, then tells the widget.
  struct Relay {
    Private* p;
    std::function<void(A...)> user;
    void operator()(A... a) const {
      if (user) user(a...);
      p->Changed(What);
    }
  };
  if (const Relay* r = slot.template target<Relay>(); r && r->p == this) return;
  slot = Relay{this, std::move(slot)};
}

void EditWidget::Private::Adopt() {
  AdoptOne<kText>(edit->OnChange);
  AdoptOne<kState>(edit->OnChangeModify);
  AdoptOne<kState>(edit->OnChangeRedoMode);
  AdoptOne<kState>(edit->OnMoveCaret);
  AdoptOne<kState>(edit->OnSelectionChange);
}

void EditWidget::Private::Changed(unsigned what) {
  pending |= what;
  if (depth > 0 || flush_posted) return;
  // A change from outside any operation of the widget (a timer, code
  // using edit()): painted and signalled once the event loop runs again.
  flush_posted = true;
  QTimer::singleShot(0, &q, [this] {
    flush_posted = false;
    if (depth == 0) Op op(*this);
  });
}

void EditWidget::Private::Sync() {
  const unsigned what = std::exchange(pending, 0u);
  TQWEdit& e = *edit;
  const bool now_modified = e.modified();
  const bool now_undo = !e.UndoHistory().Empty() && e.UndoBuf() > 0;
  const bool now_redo = e.CanRedo();
  const Position now_cursor = LogicalOf(e.CurposX(), e.CurposY());
  int32_t x1, y1, x2, y2;
  const bool now_sel = e.GetSelLine(x1, y1, x2, y2);
  const Position a = now_sel ? LogicalOf(x1, y1) : now_cursor, b = now_sel ? LogicalOf(x2, y2) : now_cursor;

  // The new state is kept before any signal, so that a slot asking or
  // changing the widget meets it.
  const bool modified_changed = std::exchange(modified, now_modified) != now_modified;
  const bool undo_changed = std::exchange(undo, now_undo) != now_undo;
  const bool redo_changed = std::exchange(redo, now_redo) != now_redo;
  const bool cursor_changed = !(std::exchange(cursor, now_cursor) == now_cursor);
  const bool selection_changed = has_selection != now_sel || (now_sel && !(sel_start == a && sel_end == b));
  has_selection = now_sel;
  sel_start = a;
  sel_end = b;

  QPointer<EditWidget> alive(&q);
  auto fire = [&](bool when, auto&& signal) {
    if (when && alive) signal();
  };
  fire(what & kText, [&] { emit q.textChanged(); });
  fire(modified_changed, [&] { emit q.modificationChanged(now_modified); });
  fire(undo_changed, [&] { emit q.undoAvailable(now_undo); });
  fire(redo_changed, [&] { emit q.redoAvailable(now_redo); });
  fire(selection_changed, [&] { emit q.selectionChanged(); });
  fire(cursor_changed, [&] { emit q.cursorPositionChanged(); });
}

// ---- keys ----

bool EditWidget::Private::WantsTab() const { return (edit->Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB) != 0; }

bool EditWidget::Private::NeedsKey(const QKeyEvent& k) const {
  const Qt::KeyboardModifiers m = k.modifiers();
  if (m & (Qt::AltModifier | Qt::MetaModifier)) return false;
  const bool ctrl = m & Qt::ControlModifier;
  const int key = k.key();
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return !ctrl && WantsTab();
  // Escape ends a drag or a composition; otherwise the window has it as
  // well (a dialog's Cancel).
  if (key == Qt::Key_Escape) return edit->TxtDragF() || host->Translator().Composing();
  // Moving, deleting and line breaks, with or without Shift and Ctrl.
  static constexpr int kEditing[] = {
      Qt::Key_Left,     Qt::Key_Right,     Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Home,   Qt::Key_End,  Qt::Key_PageUp,
      Qt::Key_PageDown, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Return, Qt::Key_Enter};
  if (std::find(std::begin(kEditing), std::end(kEditing), key) != std::end(kEditing)) return true;
  if (ctrl) {
    // The control's own Ctrl keys: select all, copy, paste, cut, undo,
    // line start and end.
    static constexpr int kCtrl[] = {Qt::Key_A, Qt::Key_C,     Qt::Key_V,     Qt::Key_X,
                                    Qt::Key_Z, Qt::Key_Comma, Qt::Key_Period};
    return std::find(std::begin(kCtrl), std::end(kCtrl), key) != std::end(kCtrl);
  }
  // Typing.
  const QString t = k.text();
  return !t.isEmpty() && t.at(0).isPrint();
}

bool EditWidget::Private::FilterKey(QKeyEvent& k) {
  const int key = k.key();
  const bool plain = !(k.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  if (plain && (key == Qt::Key_Tab || key == Qt::Key_Backtab) && !WantsTab()) {
    q.focusNextPrevChild(key == Qt::Key_Tab && !(k.modifiers() & Qt::ShiftModifier));
    return true;
  }
  if (key == Qt::Key_Escape && !NeedsKey(k)) {
    // The control's Escape (back to the caret, the search hit off), and
    // then the parents' too: a dialog's Cancel.
    RunGuarded([&] {
      host->Translator().KeyPress(k);
      Application().ProcessMessages();
    });
    Sync();
    k.ignore();
    return true;
  }
  return false;
}

bool EditWidget::eventFilter(QObject* watched, QEvent* e) {
  if (watched != d_->host) return QFrame::eventFilter(watched, e);
  switch (e->type()) {
    case QEvent::ShortcutOverride:
      // Accepted: the key comes as a key press, and no shortcut fires.
      if (!d_->shortcuts_first && d_->NeedsKey(static_cast<QKeyEvent&>(*e))) e->accept();
      return true;
    case QEvent::KeyPress: d_->Adopt(); return d_->FilterKey(static_cast<QKeyEvent&>(*e));
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      update();  // the frame shows the focus
      break;
    case QEvent::MouseButtonPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::Wheel: d_->Adopt(); break;
    default: break;
  }
  return false;
}

}  // namespace qw

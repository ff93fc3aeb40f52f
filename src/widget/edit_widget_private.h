// SPDX-License-Identifier: MIT
// What an EditWidget holds: the control in a form of its own, the host
// widget that shows and feeds its window, and the state its signals were
// last given, so that each change is signalled once after the operation
// that made it.
#pragma once

#include <QLayout>
#include <functional>
#include <memory>

#include "qw/EditWidget.h"
#include "qw/QWEdit.h"
#include "qw/platform/qt.h"

namespace qw {

struct EditWidget::Private {
  Private(EditWidget& q, IUserInput& input);
  ~Private();

  // ---- the operations of the widget (edit_widget.cpp) ----
  // Brackets an operation: events of the control set through edit() are
  // joined to the widget's on the way in; on the way out of the outermost
  // one the window's messages are pumped (painting what changed) and the
  // signals fire.
  class Op {
   public:
    explicit Op(Private& p);
    ~Op();
    Op(const Op&) = delete;
    Op& operator=(const Op&) = delete;

   private:
    Private& p_;
  };
  // Makes the host, or a new one when the control's window was made
  // again; true when it did.
  bool CheckHost();
  Position LogicalOf(int32_t column, int32_t row) const;
  void RowOf(Position p, int32_t& column, int32_t& row) const;

  // ---- events and signals (edit_widget_events.cpp) ----
  enum Change : unsigned { kText = 1, kState = 2 };
  // Puts the widget's relays into the control's events, keeping a handler
  // the application set there in front of them.
  void Adopt();
  template <unsigned What, class... A>
  void AdoptOne(std::function<void(A...)>& slot);
  // A relay saw a change: signalled at the end of the operation, or on the
  // next turn of the event loop when none runs.
  void Changed(unsigned what);
  // Fires the signals for what differs from what they last said.
  void Sync();
  // Whether the control handles `k` itself, so that a shortcut of the
  // window with the same keys waits.
  bool NeedsKey(const QKeyEvent& k) const;
  bool WantsTab() const;
  bool FilterKey(QKeyEvent& k);

  // ---- look (edit_widget_view.cpp) ----
  // The palette's base and text colours, where the control's own colours
  // are still the ones the widget gave it.
  void ApplyPalette();
  // The widget's font, when one was set on it.
  void ApplyFont();
  // After a font or view change: lays the control out again.
  void Relayout();

  EditWidget& q;
  IUserInput& input;
  bool shortcuts_first = false;
  std::unique_ptr<TForm> form;
  std::unique_ptr<TQWEdit> edit;
  QwHostWidget* host = nullptr;  // a child of q
  QLayout* layout = nullptr;
  QString error;

  int depth = 0;              // operations running
  unsigned pending = 0;       // Change bits not yet signalled
  bool flush_posted = false;  // a Sync waits for the event loop

  // What the signals last said.
  bool modified = false, undo = false, redo = false;
  Position cursor;
  bool has_selection = false;
  Position sel_start, sel_end;

  // The colours the widget last gave the control (its defaults at first).
  TColor given_background = clWhite, given_text = clBlack;
};

}  // namespace qw

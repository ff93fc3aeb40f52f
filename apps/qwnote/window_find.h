// SPDX-License-Identifier: MIT
// The editor window's find bar: non-modal, under the text. It drives the
// control's own search (FindDown, FindUP, FindChange) through the window's
// matcher with the matcher's options, selects each hit and marks it in
// the hit colour, highlights every hit on screen as the pattern is typed,
// counts the hits a time slice at a time ("n of m") and says when the
// search wrapped or the regular expression is wrong.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QWidget>
#include <memory>

#include "qw/QWEdit.h"
#include "qw/qwedit/find_matcher.h"
#include "window_find_hits.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace qwnote {

class EditorWindow;

class FindBar : public QWidget {
  Q_DECLARE_TR_FUNCTIONS(qwnote)

 public:
  FindBar(EditorWindow& window, qw::TQWEdit& edit, qw::TQWFindMatcher& matcher);
  ~FindBar() override;

  // Shows the bar with the focus in its field (the selection, when it is
  // one line, as the pattern); `replace` shows the replacement row too.
  void Open(bool replace);
  void Close();
  // One step from the current hit or the caret; wraps around the text.
  void FindNext(bool down);
  // Replaces the selected hit (a hit is selected first when none is) and
  // goes on to the next.
  void ReplaceOne();
  // Every hit in the text, or in the range chosen with "In selection";
  // with "Ask each" the control's confirmation event asks before each.
  void ReplaceAll();

  // What the bar says ("3 of 12", a wrap notice, what is wrong).
  QString Message() const;
  // Hit colour of the current hit, and the colour of the other hits.
  static constexpr qw::TColor kHitColor = 0x00A5FF;   // orange
  static constexpr qw::TColor kOtherHits = 0x99FFFF;  // light yellow

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  // Prepares the matcher from the field and the options; false (with the
  // reason shown) when the pattern cannot be searched.
  bool Prepare();
  // The pattern or an option changed: search again from where this
  // search began, repaint the highlights and count again.
  void Incremental();
  // Runs a search step of the control; true on a hit.
  bool Step(bool down);
  // Selects the hit just found and marks it in the hit colour.
  void ShowHit();
  // "n of m", with `note` after it.
  void ShowCount(const QString& note = QString());
  void Say(const QString& text, bool error = false);
  void CountSlice();
  // The incremental search's first hit, looked for a slice at a time.
  void ProbeSlice();
  // The other hits of a row the control just drew in normal colours.
  void PaintHits(int32_t row, int32_t dx1, int32_t dy1, int32_t dx2, int32_t dy2);
  // After a redraw pass: the selected hit in the hit colour again.
  void MarkHit();
  bool SelectionIsHit();
  static QString DescribeError(const QString& why);

  EditorWindow& window_;
  qw::TQWEdit& edit_;
  qw::TQWFindMatcher& matcher_;
  FindHits hits_;
  QLineEdit* find_ = nullptr;
  QLineEdit* with_ = nullptr;
  QWidget* replace_row_ = nullptr;
  QCheckBox *case_ = nullptr, *word_ = nullptr, *regex_ = nullptr, *width_ = nullptr, *kana_ = nullptr;
  QCheckBox *in_selection_ = nullptr, *ask_ = nullptr;
  QLabel* message_ = nullptr;
  QTimer* counter_ = nullptr;
  QTimer* prober_ = nullptr;
  bool ready_ = false;   // the matcher holds the field's pattern
  bool active_ = false;  // the bar is open and its highlights shown
  // The last hit the control reported, and whether the last step had one.
  FindHits::Hit hit_{-1, 0, 0};
  bool got_hit_ = false, no_hit_ = false;
  QString note_;
  // Where the incremental search starts, and the range for "In selection".
  int32_t origin_x_ = 0, origin_y_ = 0;
  int32_t sel_x1_ = 0, sel_y1_ = 0, sel_x2_ = 0, sel_y2_ = 0;
  bool has_range_ = false;
  int32_t replaced_ = 0;
  bool marking_ = false;  // MarkHit's own drawing is a redraw pass too
};

}  // namespace qwnote

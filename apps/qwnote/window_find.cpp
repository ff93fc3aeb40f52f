// SPDX-License-Identifier: MIT
#include "window_find.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "window_main.h"

namespace qwnote {
namespace {

qw::String StringOf(const QString& s) {
  return qw::String(reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size()));
}
QString QStringOf(const qw::String& s) {
  return QString(reinterpret_cast<const QChar*>(s.data()), qsizetype(s.size()));
}

// How long one slice of the count, and of the incremental search, may
// hold the window, in milliseconds: a keystroke in the field never waits
// for a search through the whole of a long text.
constexpr int kCountSlice = 15;
constexpr int kProbeSlice = 30;

}  // namespace

void EditorWindow::SetUpFindBar() {
  auto* dock = new QToolBar(this);
  dock->setObjectName(QStringLiteral("FindBarDock"));
  dock->setMovable(false);
  dock->setFloatable(false);
  find_bar_ = new FindBar(*this, *edit_, matcher_);
  dock->addWidget(find_bar_);
  addToolBar(Qt::BottomToolBarArea, dock);
  find_bar_->show();
  dock->hide();
}

void EditorWindow::Find() { find_bar_->Open(false); }
void EditorWindow::FindNext(bool down) { find_bar_->FindNext(down); }
void EditorWindow::Replace() { find_bar_->Open(true); }

FindBar::FindBar(EditorWindow& window, qw::TQWEdit& edit, qw::TQWFindMatcher& matcher)
    : window_(window), edit_(edit), matcher_(matcher), hits_(edit, matcher) {
  setObjectName(QStringLiteral("FindBar"));
  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins(4, 2, 4, 2);
  rows->setSpacing(2);

  auto* top = new QHBoxLayout;
  rows->addLayout(top);
  top->addWidget(new QLabel(tr("Find:")));
  find_ = new QLineEdit;
  find_->setObjectName(QStringLiteral("find"));
  find_->setClearButtonEnabled(true);
  top->addWidget(find_, 1);
  auto button = [this](QBoxLayout* row, const QString& text, const char* name, auto fn) {
    auto* b = new QPushButton(text);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    connect(b, &QPushButton::clicked, this, fn);
    row->addWidget(b);
    return b;
  };
  button(top, tr("Previous"), "previous", [this] { FindNext(false); });
  button(top, tr("Next"), "next", [this] { FindNext(true); });
  auto option = [this, top](const QString& text, const char* name) {
    auto* c = new QCheckBox(text);
    c->setObjectName(QString::fromLatin1(name));
    c->setFocusPolicy(Qt::TabFocus);
    connect(c, &QCheckBox::toggled, this, [this] {
      ready_ = false;
      Incremental();
    });
    top->addWidget(c);
    return c;
  };
  case_ = option(tr("Match case"), "match_case");
  word_ = option(tr("Whole word"), "whole_word");
  regex_ = option(tr("Regular expression"), "regex");
  width_ = option(tr("Ignore width"), "ignore_width");
  kana_ = option(tr("Ignore kana"), "ignore_kana");
  message_ = new QLabel;
  message_->setObjectName(QStringLiteral("find_message"));
  message_->setMinimumWidth(140);
  top->addWidget(message_);
  auto* close = new QToolButton;
  close->setText(QStringLiteral("×"));
  close->setToolTip(tr("Close (Escape)"));
  close->setAutoRaise(true);
  connect(close, &QToolButton::clicked, this, [this] { Close(); });
  top->addWidget(close);

  replace_row_ = new QWidget;
  auto* bottom = new QHBoxLayout(replace_row_);
  bottom->setContentsMargins(0, 0, 0, 0);
  rows->addWidget(replace_row_);
  bottom->addWidget(new QLabel(tr("Replace:")));
  with_ = new QLineEdit;
  with_->setObjectName(QStringLiteral("replace_with"));
  bottom->addWidget(with_, 1);
  button(bottom, tr("Replace"), "replace", [this] { ReplaceOne(); });
  button(bottom, tr("Replace All"), "replace_all", [this] { ReplaceAll(); });
  in_selection_ = new QCheckBox(tr("In selection"));
  in_selection_->setObjectName(QStringLiteral("in_selection"));
  in_selection_->setFocusPolicy(Qt::TabFocus);
  // The range is the selection when the box is ticked: the hits selected
  // afterwards do not change it.
  connect(in_selection_, &QCheckBox::toggled, this,
          [this](bool on) { has_range_ = on && edit_.GetSelLine(sel_x1_, sel_y1_, sel_x2_, sel_y2_); });
  bottom->addWidget(in_selection_);
  ask_ = new QCheckBox(tr("Ask each"));
  ask_->setObjectName(QStringLiteral("ask_each"));
  ask_->setFocusPolicy(Qt::TabFocus);
  bottom->addWidget(ask_);
  bottom->addStretch();

  connect(find_, &QLineEdit::textChanged, this, [this] {
    ready_ = false;
    Incremental();
  });
  connect(find_, &QLineEdit::returnPressed, this,
          [this] { FindNext(!(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier)); });
  connect(with_, &QLineEdit::returnPressed, this, [this] { ReplaceOne(); });

  counter_ = new QTimer(this);
  counter_->setInterval(0);
  connect(counter_, &QTimer::timeout, this, [this] { CountSlice(); });
  prober_ = new QTimer(this);
  prober_->setInterval(0);
  connect(prober_, &QTimer::timeout, this, [this] { ProbeSlice(); });

  edit_.OnFindHit = [this](qw::TObject*, const qw::String&, int32_t x, int32_t y, int32_t len, int32_t) {
    hit_ = {y, x, len};
    got_hit_ = true;
  };
  edit_.OnFindNoHit = [this](qw::TObject*, const qw::String&) { no_hit_ = true; };
  edit_.OnFindChange = [this](qw::TObject*, const qw::String&, const qw::String&, int32_t, int32_t, int32_t, int32_t,
                              bool& change, bool& ask, bool& abort) {
    // The occurrence in the hit colour while the box asks about it.
    edit_.SetFindHitFocus(kHitColor);
    qw::Application().ProcessMessages();
    auto answer = QMessageBox::question(
        &window_, tr("Replace"), tr("Replace this occurrence?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::YesToAll | QMessageBox::Cancel, QMessageBox::Yes);
    change = answer == QMessageBox::Yes || answer == QMessageBox::YesToAll;
    ask = answer != QMessageBox::YesToAll;
    abort = answer == QMessageBox::Cancel;
  };
  edit_.OnFindChangeEnd = [this](qw::TObject*, const qw::String&, const qw::String&, int32_t count) {
    replaced_ = count;
  };
  edit_.OnUserClientTextDraw = [this](qw::TObject*, int32_t row, int32_t, int32_t dx1, int32_t dy1, int32_t dx2,
                                      int32_t dy2) { PaintHits(row, dx1, dy1, dx2, dy2); };
  // Every redraw pass, and every full paint (a resize), ends with the mark.
  edit_.OnUserClientDraw = [this](qw::TObject*, int32_t, int32_t, int32_t, int32_t) { MarkHit(); };
  edit_.OnPaint = [this](qw::TObject*) { MarkHit(); };
  // An edit moves the hits: the count starts again.
  edit_.OnChange = [this, chained = edit_.OnChange](qw::TObject* sender) {
    if (chained) chained(sender);
    if (!active_ || !ready_) return;
    hits_.Restart();
    counter_->start();
  };
}

FindBar::~FindBar() {
  edit_.OnPaint = nullptr;
  edit_.OnUserClientDraw = nullptr;
  edit_.OnUserClientTextDraw = nullptr;
  edit_.OnFindHit = nullptr;
  edit_.OnFindNoHit = nullptr;
  edit_.OnFindChange = nullptr;
  edit_.OnFindChangeEnd = nullptr;
}

void FindBar::Open(bool replace) {
  replace_row_->setVisible(replace);
  // A one-line selection is what the user wants to find.
  int32_t x1, y1, x2, y2;
  if (edit_.GetSelLine(x1, y1, x2, y2) && y1 == y2 && !SelectionIsHit()) {
    const QString sel = QStringOf(edit_.SelText());
    if (!sel.isEmpty() && !sel.contains(u'\n') && !sel.contains(u'\r')) {
      const QSignalBlocker quiet(find_);
      find_->setText(sel);
      ready_ = false;
    }
  }
  origin_x_ = edit_.CurposX();
  origin_y_ = edit_.CurposY();
  if (edit_.GetSelLine(x1, y1, x2, y2)) {
    origin_x_ = x1;
    origin_y_ = y1;
  }
  parentWidget()->show();
  if (!active_) {
    active_ = true;
    if (Prepare()) {
      hits_.Restart();
      if (!hits_.Step(kCountSlice)) counter_->start();
      ShowCount();
    }
    edit_.RefreshLine();
  }
  find_->setFocus();
  find_->selectAll();
}

void FindBar::Close() {
  parentWidget()->hide();
  counter_->stop();
  prober_->stop();
  active_ = false;
  edit_.RefreshLine();  // without the highlights
  window_.Host().setFocus();
}

void FindBar::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) return Close();
  QWidget::keyPressEvent(e);
}

QString FindBar::Message() const { return message_->text(); }

void FindBar::Say(const QString& text, bool error) {
  message_->setText(text);
  message_->setStyleSheet(error ? QStringLiteral("color: #b00020;") : QString());
}

QString FindBar::DescribeError(const QString& why) {
  // The matcher's text: "Bad regular expression at offset N: U_REGEX_…".
  static const QRegularExpression form(QStringLiteral("offset (\\d+): U_REGEX_(\\w+)"));
  const QRegularExpressionMatch m = form.match(why);
  if (!m.hasMatch()) return why;
  const QString code = m.captured(2);
  QString what;
  if (code == QLatin1String("MISMATCHED_PAREN"))
    what = tr("a parenthesis is not closed or not opened");
  else if (code == QLatin1String("MISSING_CLOSE_BRACKET"))
    what = tr("a [ is not closed");
  else if (code == QLatin1String("BAD_ESCAPE_SEQUENCE"))
    what = tr("unknown escape sequence");
  else if (code == QLatin1String("RULE_SYNTAX"))
    what = tr("syntax error");
  else if (code == QLatin1String("BAD_INTERVAL") || code == QLatin1String("MAX_LT_MIN"))
    what = tr("bad {n,m} repetition");
  else if (code == QLatin1String("INVALID_RANGE"))
    what = tr("bad range in a set");
  else if (code == QLatin1String("PROPERTY_SYNTAX"))
    what = tr("bad \\p{…} property");
  else if (code == QLatin1String("LOOK_BEHIND_LIMIT"))
    what = tr("look-behind of unbounded length");
  else
    what = code.toLower().replace(u'_', u' ');
  return tr("Regular expression: %1 (at character %2)").arg(what).arg(m.captured(1).toInt() + 1);
}

bool FindBar::Prepare() {
  if (ready_) return true;
  const QString pattern = find_->text();
  if (pattern.isEmpty()) {
    Say(QString());
    return false;
  }
  qw::TQWFindOptions o;
  o.MatchCase = case_->isChecked();
  o.WholeWord = word_->isChecked();
  o.RegularExpression = regex_->isChecked();
  o.IgnoreWidth = width_->isChecked();
  o.IgnoreKana = kana_->isChecked();
  if (!matcher_.Prepare(StringOf(pattern), o)) {
    Say(DescribeError(QStringOf(matcher_.ErrorText())), true);
    return false;
  }
  ready_ = true;
  edit_.FindInit(StringOf(pattern));
  return true;
}

void FindBar::Incremental() {
  if (!active_) return;
  counter_->stop();
  prober_->stop();
  const bool ok = Prepare();
  hits_.Restart();
  if (!ok) {
    hit_ = {-1, 0, 0};  // nothing to count or to highlight
    edit_.RefreshLine();
    return;
  }
  // From where this search began, so that typing more narrows it there.
  edit_.CurSet(origin_x_, origin_y_, qw::crNormal);
  edit_.RefreshLine();  // the other hits, before the current one is marked
  hits_.StartProbe(origin_y_, origin_x_);
  ProbeSlice();
}

void FindBar::ProbeSlice() {
  FindHits::Hit h{};
  const int found = hits_.Probe(kProbeSlice, h);
  if (found < 0) {
    Say(tr("Searching…"));
    prober_->start();
    return;
  }
  prober_->stop();
  got_hit_ = no_hit_ = false;
  note_.clear();
  if (found == 1) {
    // The control's own step from the hit's place finds it at once.
    const bool wrapped = h.row < origin_y_ || (h.row == origin_y_ && h.col < origin_x_);
    edit_.CurSet(h.col, h.row, qw::crNormal);
    edit_.FindDown();
    if (got_hit_) {
      ShowHit();
      if (wrapped) note_ = tr("wrapped to the top");
    }
  }
  if (!got_hit_) {
    // The probe went round the whole text: there is nothing to count.
    hit_ = {-1, 0, 0};
    edit_.CurSet(origin_x_, origin_y_, qw::crNormal);
    return Say(tr("Not found"), true);
  }
  // A short text is counted at once; a long one goes on in slices.
  if (!hits_.Step(kCountSlice)) counter_->start();
  ShowCount(note_);
  window_.UpdateStatus();
}

bool FindBar::Step(bool down) {
  got_hit_ = no_hit_ = false;
  note_.clear();
  if (down)
    edit_.FindDown();
  else
    edit_.FindUP();
  if (!got_hit_ && no_hit_) {
    // Past the end: once more from the other end of the text.
    no_hit_ = false;
    if (down)
      edit_.FindDown();
    else
      edit_.FindUP();
    if (got_hit_) note_ = down ? tr("wrapped to the top") : tr("wrapped to the bottom");
  }
  if (!got_hit_) {
    hit_ = {-1, 0, 0};
    Say(tr("Not found"), true);
  }
  return got_hit_;
}

void FindBar::FindNext(bool down) {
  if (!active_) Open(false);
  if (find_->text().isEmpty() || !Prepare()) return;
  // Backwards from a selected hit: from its start, not from inside it.
  if (!down && SelectionIsHit()) {
    qw::TSearchParam p = edit_.SearchParam();
    edit_.CurSet(hit_.col, hit_.row, qw::crNormal);
    p.ChangeFindSt = false;
    edit_.SetSearchParam(p);
  }
  if (Step(down)) ShowHit();
  ShowCount(note_);
  window_.UpdateStatus();
}

void FindBar::ShowHit() {
  // The hit's end, over the rows it runs through.
  int32_t ex = hit_.col + hit_.len, ey = hit_.row;
  while (ey + 1 < edit_.Lines()->Count() && ex > int32_t(edit_.Lines()->Get(ey).size())) {
    ex -= int32_t(edit_.Lines()->Get(ey).size());
    ++ey;
  }
  // Selecting counts as a caret move, which would drop the control's
  // search state; the state is kept so that the next step goes on from
  // the hit, and the hit is marked in the hit colour.
  const qw::TSearchParam p = edit_.SearchParam();
  edit_.SetSelLine(hit_.col, hit_.row, ex, ey);
  edit_.SetSearchParam(p);
  origin_x_ = hit_.col;
  origin_y_ = hit_.row;
  edit_.SetFindHitFocus(kHitColor);
}

bool FindBar::SelectionIsHit() {
  if (hit_.row < 0) return false;
  int32_t x1, y1, x2, y2;
  return edit_.GetSelLine(x1, y1, x2, y2) && x1 == hit_.col && y1 == hit_.row &&
         int32_t(edit_.SelText().size()) == hit_.len;
}

void FindBar::ShowCount(const QString& note) {
  if (!ready_) return;
  QString text;
  const int64_t n = got_hit_ || SelectionIsHit() ? hits_.NumberOf(hit_.row, hit_.col) : 0;
  const QString total = hits_.Done() ? QString::number(hits_.Count()) : tr("%1…").arg(hits_.Count());
  if (hit_.row < 0 && hits_.Done() && hits_.Count() == 0) return Say(tr("Not found"), true);
  if (hit_.row < 0)
    text = tr("%1 found").arg(total);
  else if (n > 0)
    text = tr("%1 of %2").arg(n).arg(total);
  else
    text = tr("? of %1").arg(total);
  if (!note.isEmpty()) text += QStringLiteral(" — ") + note;
  Say(text);
}

void FindBar::CountSlice() {
  if (hits_.Step(kCountSlice)) counter_->stop();
  ShowCount(note_);
}

void FindBar::PaintHits(int32_t row, int32_t dx1, int32_t dy1, int32_t dx2, int32_t dy2) {
  if (!active_ || !ready_) return;
  // The columns shown matter only in a long row, searched around them.
  int32_t from = 0, to = INT32_MAX;
  if (int32_t(edit_.Lines()->Get(row).size()) > FindHits::kWholeRow) {
    from = edit_.GetPixtoCurpos(dx1, dy1 + 1, false).X;
    to = edit_.GetPixtoCurpos(dx2, dy1 + 1, false).X;
  }
  std::vector<FindHits::Hit> found;
  hits_.InRow(row, from, to, found);
  for (const FindHits::Hit& h : found)
    edit_.SetTxtColor2(h.col, h.row, h.len, edit_.Font().Color(), kOtherHits, false, dx1, dy1, dx2, dy2);
}

void FindBar::MarkHit() {
  // The mark lasts while the hit is the selection: a caret move drops the
  // control's hit (csellength), and with it the mark.
  if (!active_ || marking_ || edit_.SearchParam().csellength <= 0 || !SelectionIsHit()) return;
  marking_ = true;
  edit_.SetFindHitFocus(kHitColor);
  marking_ = false;
}

void FindBar::ReplaceOne() {
  if (!active_) return Open(true);
  if (edit_.ReadOnly()) return Say(tr("The text is read-only"), true);
  if (!Prepare()) return;
  if (!SelectionIsHit()) return FindNext(true);
  replaced_ = 0;
  edit_.FindChange(StringOf(find_->text()), StringOf(with_->text()), false, ask_->isChecked(), false);
  // On to the next hit, after the replacement.
  origin_x_ = edit_.CurposX();
  origin_y_ = edit_.CurposY();
  if (Step(true)) ShowHit();
  if (!hits_.Step(kCountSlice)) counter_->start();
  ShowCount(replaced_ ? tr("1 replaced") : note_);
  window_.UpdateStatus();
}

void FindBar::ReplaceAll() {
  if (!active_) return Open(true);
  if (edit_.ReadOnly()) return Say(tr("The text is read-only"), true);
  if (!Prepare()) return;
  const bool in_range = in_selection_->isChecked() && has_range_;
  if (in_range) edit_.SetSelLine(sel_x1_, sel_y1_, sel_x2_, sel_y2_);
  replaced_ = 0;
  hit_ = {-1, 0, 0};
  edit_.FindChange(StringOf(find_->text()), StringOf(with_->text()), !in_range, ask_->isChecked(), true);
  // The range now ends where the replacements moved its end.
  has_range_ = false;
  in_selection_->setChecked(false);
  hits_.Restart();
  if (!hits_.Step(kCountSlice)) counter_->start();
  Say(tr("%n replaced", nullptr, replaced_));
  window_.UpdateStatus();
}

}  // namespace qwnote

// SPDX-License-Identifier: MIT
// The widget's look: sizes from the control's font, the palette's colours
// unless the application gave the control its own, and Qt's font.
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <cmath>

#include "edit_widget_private.h"

namespace qw {
namespace {

// What sizeHint and minimumSizeHint show of the text: columns of
// half-width cells and rows.
constexpr int kHintColumns = 40, kHintRows = 10;
constexpr int kMinimumColumns = 8, kMinimumRows = 2;

TColor TColorOf(const QColor& c) { return TColor(c.red() | (c.green() << 8) | (c.blue() << 16)); }
String StringOf(const QString& s) { return String(reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size())); }

}  // namespace

void EditWidget::Private::ApplyPalette() {
  const QPalette& pal = q.palette();
  const TColor background = TColorOf(pal.color(QPalette::Active, QPalette::Base));
  const TColor text = TColorOf(pal.color(QPalette::Active, QPalette::Text));
  bool changed = false;
  // A colour that is not the one the widget gave is the application's.
  if (edit->Color() == given_background && background != given_background) {
    edit->SetColor(background);
    changed = true;
  }
  if (edit->Color() == background) given_background = background;
  if (edit->GetFontColor() == given_text && text != given_text) {
    edit->SetFontColor(text);
    changed = true;
  }
  if (edit->GetFontColor() == text) given_text = text;
  if (changed) Relayout();
}

void EditWidget::Private::ApplyFont() {
  // The control keeps its own font (a Japanese fixed-pitch face) until one
  // is set on the widget itself; an inherited font is not taken.
  if (!q.testAttribute(Qt::WA_SetFont)) return;
  const QFont f = q.font();
  TFont& t = edit->Font();
  t.SetName(StringOf(QFontInfo(f).family()));
  if (f.pointSizeF() > 0) {
    t.SetSize(int32_t(std::lround(f.pointSizeF())));
  } else if (f.pixelSize() > 0) {
    // Logical pixels; the control draws in device pixels.
    t.SetHeight(-int32_t(std::lround(f.pixelSize() * q.devicePixelRatioF())));
  }
  TFontStyles style = t.Style() & ~((1u << fsBold) | (1u << fsItalic));
  if (f.bold()) style |= 1u << fsBold;
  if (f.italic()) style |= 1u << fsItalic;
  t.SetStyle(style);
  Relayout();
}

void EditWidget::Private::Relayout() {
  Op op(*this);
  RunGuarded([&] { edit->ReDesign(); });
  q.updateGeometry();
}

namespace {

// The widget's size for `columns` × `rows` of the control's text, in
// logical pixels: the text area, the control's margins and scroll bars,
// and the frame.
QSize SizeFor(const QFrame& w, TQWEdit& e, int columns, int rows) {
  int32_t cell = e.FontWidth(), line = e.LineHeight();
  const qreal dpr = w.devicePixelRatioF();
  if (cell <= 0 || line <= 0) {
    const QFontMetrics fm(w.font());
    cell = int32_t(std::lround(fm.horizontalAdvance(QLatin1Char('0')) * dpr));
    line = int32_t(std::lround(fm.lineSpacing() * dpr));
  }
  const int32_t left = e.LeftMargin() + (e.ShowLineNumber() ? e.LineNoWidth() : 0);
  const int32_t chrome_x = e.Width() - e.ClientWidth(), chrome_y = e.Height() - e.ClientHeight();
  const int32_t device_w = left + columns * cell + cell + chrome_x;
  const int32_t device_h = e.TopMargin() + rows * line + chrome_y;
  const int frame = 2 * w.frameWidth();
  return QSize(int(std::ceil(device_w / dpr)) + frame, int(std::ceil(device_h / dpr)) + frame);
}

}  // namespace

QSize EditWidget::sizeHint() const { return SizeFor(*this, *d_->edit, kHintColumns, kHintRows); }

QSize EditWidget::minimumSizeHint() const { return SizeFor(*this, *d_->edit, kMinimumColumns, kMinimumRows); }

void EditWidget::changeEvent(QEvent* e) {
  QFrame::changeEvent(e);
  switch (e->type()) {
    case QEvent::PaletteChange:
    case QEvent::StyleChange: d_->ApplyPalette(); break;
    case QEvent::FontChange: d_->ApplyFont(); break;
    default: break;
  }
}

}  // namespace qw

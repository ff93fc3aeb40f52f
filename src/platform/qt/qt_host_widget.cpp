// SPDX-License-Identifier: MIT
// The widget that shows a window's frames and feeds its events in.
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "qw/platform/ime.h"
#include "qw/platform/imm.h"
#include "qw/platform/qt.h"
#include "qw/platform/ui.h"

namespace qw {
namespace {

QString QStringOf(const String& s) { return QString(reinterpret_cast<const QChar*>(s.data()), qsizetype(s.size())); }

// Frame pixels (0xAABBGGRR) as QRgb (0xAARRGGBB, opaque): red and blue
// change places. Four at a time in vector registers; Qt's own conversion
// of RGBX8888 does one pixel a step and cost a quarter of a typed key's
// frame.
void ToRgb32(const uint32_t* src, uint32_t* dst, int32_t n) {
  using V = uint32_t __attribute__((vector_size(16)));
  int32_t i = 0;
  for (; i + 4 <= n; i += 4) {
    V p;
    std::memcpy(&p, src + i, sizeof p);
    p = (p & 0x0000FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu) | 0xFF000000u;
    std::memcpy(dst + i, &p, sizeof p);
  }
  for (; i < n; ++i) {
    uint32_t p = src[i];
    dst[i] = (p & 0x0000FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu) | 0xFF000000u;
  }
}

}  // namespace

QwHostWidget::QwHostWidget(HWND hwnd, IUserInput& input, QWidget* parent) : QWidget(parent), translator_(input, hwnd) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel comes from the frame
  setMouseTracking(true);
  setAcceptDrops(true);  // refused by the window unless it has a drop target
  setAttribute(Qt::WA_AcceptTouchEvents);
  if (QtBackend* b = CurrentQtBackend()) b->windows.Attach(hwnd, this);
  UpdateGeometry();
}

QwHostWidget::~QwHostWidget() {
  if (QtBackend* b = CurrentQtBackend()) b->windows.Detach(Window());
}

const PixelBuffer* QwHostWidget::Image() const {
  QtBackend* b = CurrentQtBackend();
  return b ? b->windows.Image(Window()) : nullptr;
}

void QwHostWidget::CapSize() {
  const int cap = int(kMaxWindowExtent / devicePixelRatioF());
  if (maximumWidth() != cap || maximumHeight() != cap) setMaximumSize(cap, cap);
  QWidget* top = window();
  if (top != this && (top->maximumWidth() > cap || top->maximumHeight() > cap))
    top->setMaximumSize(std::min(top->maximumWidth(), cap), std::min(top->maximumHeight(), cap));
}

void QwHostWidget::UpdateGeometry() {
  CapSize();
  QtBackend* b = CurrentQtBackend();
  int32_t border = b ? b->windows.Border(Window()) : 0;
  translator_.SetGeometry(devicePixelRatioF(), border, border);
}

void QwHostWidget::CopyFrame(const TRect& device_rect) {
  const PixelBuffer* img = Image();
  if (!img) return;
  TRect r = IntersectRects(device_rect, img->Bounds());
  if (frame_.width() != img->Width() || frame_.height() != img->Height()) {
    frame_ = QImage(img->Width(), img->Height(), QImage::Format_RGB32);
    r = img->Bounds();
  }
  for (int32_t y = r.Top; y < r.Bottom; ++y)
    ToRgb32(img->Row(y) + r.Left, reinterpret_cast<uint32_t*>(frame_.scanLine(y)) + r.Left, r.Width());
}

void QwHostWidget::FrameChanged(const TRect& r) {
  CopyFrame(r);
  UpdateGeometry();
  // Device pixels to logical ones, rounded outwards.
  qreal dpr = devicePixelRatioF();
  int l = int(std::floor(r.Left / dpr)), t = int(std::floor(r.Top / dpr));
  int rr = int(std::ceil(r.Right / dpr)), bb = int(std::ceil(r.Bottom / dpr));
  update(QRect(l, t, rr - l, bb - t));
  if (Window() == GetCaretState().owner) updateMicroFocus();
}

void QwHostWidget::paintEvent(QPaintEvent* e) {
  ++paint_count;
  last_paint_rect = e->rect();
  QPainter p(this);
  const PixelBuffer* img = Image();
  if (!img || img->Width() == 0) {
    p.fillRect(e->rect(), Qt::white);
    return;
  }
  // A widget that came to show a window presented before it has no frame yet.
  if (frame_.width() != img->Width() || frame_.height() != img->Height()) CopyFrame(img->Bounds());
  qreal dpr = devicePixelRatioF();
  frame_.setDevicePixelRatio(dpr);
  for (const QRect& r : e->region()) {
    QRectF source(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr);
    p.drawImage(QRectF(r), frame_, source);
  }
  // Beyond the window (while a resize is on its way): the background.
  QRect shown(0, 0, int(std::ceil(img->Width() / dpr)), int(std::ceil(img->Height() / dpr)));
  for (const QRect& r : e->region().subtracted(shown)) p.fillRect(r, Qt::white);
}

bool QwHostWidget::event(QEvent* e) {
  UpdateGeometry();
  bool translated = false;
  // A press that starts a drag runs Qt's drag loop inside Translate, and
  // the widget may go meanwhile (its window closed).
  QPointer<QwHostWidget> alive(this);
  RunGuarded([&] {
    translated = translator_.Translate(*e);
    if (translated && alive) Application().ProcessMessages();
  });
  if (!alive) return true;
  if (translated) {
    if (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonPress) UpdateCursor();
    if (e->type() == QEvent::InputMethod) updateMicroFocus();
    if (OnInputDone) OnInputDone();
    // Qt's own focus handling as well: it tells the input method where the
    // widget lies in its window, without which the candidate list opens
    // off by the widget's offset (the menu bar's height).
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) QWidget::event(e);
    // Keys go no further: a QWidget would pass unhandled ones to its parent.
    return true;
  }
  return QWidget::event(e);
}

void QwHostWidget::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  RunGuarded([] { Application().ProcessMessages(); });
}

void QwHostWidget::UpdateCursor() {
  TWinControl* c = FindControl(Window());
  if (!c || c->Cursor() == cursor_) return;
  cursor_ = c->Cursor();
  setCursor(QtCursorOf(cursor_));
}

QRect QwHostWidget::CompositionRect() const {
  qreal dpr = devicePixelRatioF();
  QtBackend* b = CurrentQtBackend();
  int32_t border = b ? b->windows.Border(Window()) : 0;
  TCaretState caret = GetCaretState();
  TPoint pt;
  int32_t w = 1, h = 16;
  TRect shown;
  if (GetCompositionWindowRect(Window(), shown)) {
    // The composition window drawn in the frame: the list opens below it.
    pt = {shown.Left, shown.Top};
    w = shown.Width();
    h = shown.Height();
  } else {
    if (caret.owner == Window()) {
      pt = caret.pos;
      w = std::max(caret.width, 1);
      h = std::max(caret.height, 1);
    }
    GetCompositionPoint(Window(), pt);  // the control's own choice wins
  }
  return QRect(int(std::floor((pt.X + border) / dpr)), int(std::floor((pt.Y + border) / dpr)), int(std::ceil(w / dpr)),
               int(std::ceil(h / dpr)));
}

QVariant QwHostWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImHints: return int(Qt::ImhMultiLine);
    case Qt::ImCursorRectangle: return CompositionRect();
    case Qt::ImAnchorRectangle: return CompositionRect();
    case Qt::ImFont: {
      TWinControl* c = FindControl(Window());
      QFont f = font();
      if (c) {
        f.setFamily(QStringOf(c->Font().Name()));
        int32_t px = std::abs(c->Font().Height());
        if (px > 0) f.setPixelSize(std::max(1, int(std::lround(px / devicePixelRatioF()))));
      }
      return f;
    }
    case Qt::ImSurroundingText:
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition:
    case Qt::ImCurrentSelection: {
      SurroundingText s;
      RunGuarded([&] {
        if (surrounding_)
          s = surrounding_();
        else
          RequestSurroundingText(Window(), s);
      });
      if (query == Qt::ImSurroundingText) return QStringOf(s.text);
      if (query == Qt::ImCursorPosition) return s.cursor;
      if (query == Qt::ImAnchorPosition) return s.anchor;
      int32_t lo = std::clamp(std::min(s.cursor, s.anchor), 0, int32_t(s.text.size()));
      int32_t hi = std::clamp(std::max(s.cursor, s.anchor), 0, int32_t(s.text.size()));
      return QStringOf(s.text.substr(size_t(lo), size_t(hi - lo)));
    }
    default: return QWidget::inputMethodQuery(query);
  }
}

}  // namespace qw

// SPDX-License-Identifier: MIT
// Drops from other programs into a host widget: Qt's drag events to the
// inbound drag calls, and the data of drags out of it. UTF-16 text comes as text/plain, files as
// text/uri-list (local files only, as CF_HDROP lists them); the effects
// the source allows and the one the window chose map to Qt's actions.
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "qw/platform/messages.h"
#include "qw/platform/qt.h"

namespace qw {
namespace {

String Utf16(const QString& s) { return String(reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size())); }
QString QStringOf(const String& s) { return QString(reinterpret_cast<const QChar*>(s.data()), qsizetype(s.size())); }

// The window's answer as the action Qt reports back to the source.
void Answer(QDropEvent& e, uint32_t effect) {
  if (effect & DROPEFFECT_MOVE) {
    e.setDropAction(Qt::MoveAction);
  } else if (effect & DROPEFFECT_COPY) {
    e.setDropAction(Qt::CopyAction);
  } else if (effect & DROPEFFECT_LINK) {
    e.setDropAction(Qt::LinkAction);
  } else {
    e.ignore();
    return;
  }
  e.accept();
}

}  // namespace

uint32_t EffectsOfQt(Qt::DropActions a) {
  return (a & Qt::CopyAction ? DROPEFFECT_COPY : 0) | (a & Qt::MoveAction ? DROPEFFECT_MOVE : 0) |
         (a & Qt::LinkAction ? DROPEFFECT_LINK : 0);
}

Qt::DropActions QtActionsOf(uint32_t effects) {
  Qt::DropActions a;
  if (effects & DROPEFFECT_COPY) a |= Qt::CopyAction;
  if (effects & DROPEFFECT_MOVE) a |= Qt::MoveAction;
  if (effects & DROPEFFECT_LINK) a |= Qt::LinkAction;
  return a;
}

QMimeData* MimeOfDragData(const DragData& d) {
  auto* m = new QMimeData;
  if (!d.files.empty()) {
    QList<QUrl> urls;
    for (const String& f : d.files) urls.push_back(QUrl::fromLocalFile(QStringOf(f)));
    m->setUrls(urls);
  }
  if (d.has_text) m->setText(QStringOf(d.text));
  return m;
}

DragData DragDataOfMime(const QMimeData& m) {
  DragData d;
  if (m.hasUrls()) {
    for (const QUrl& u : m.urls())
      if (u.isLocalFile()) d.files.push_back(Utf16(u.toLocalFile()));
  }
  // A file list goes as files only, as a shell drop offers no text.
  if (d.files.empty() && m.hasText()) {
    d.has_text = true;
    d.text = Utf16(m.text());
  }
  return d;
}

bool QtInputTranslator::DragEnter(QEvent& ev) {
  auto& e = static_cast<QDragEnterEvent&>(ev);
  TPoint p = ClientPoint(e.position());
  drag_ = DragDataOfMime(*e.mimeData());
  Answer(e, sink_.DragEnter(hwnd_, drag_, p.X, p.Y, ModifiersOfQt(e.modifiers()), EffectsOfQt(e.possibleActions())));
  return true;
}

bool QtInputTranslator::DragMove(QEvent& ev) {
  auto& e = static_cast<QDragMoveEvent&>(ev);
  TPoint p = ClientPoint(e.position());
  Answer(e, sink_.DragOver(hwnd_, p.X, p.Y, ModifiersOfQt(e.modifiers()), EffectsOfQt(e.possibleActions())));
  return true;
}

bool QtInputTranslator::DragLeave(QEvent&) {
  sink_.DragLeave(hwnd_);
  drag_ = DragData{};
  return true;
}

bool QtInputTranslator::Drop(QEvent& ev) {
  auto& e = static_cast<QDropEvent&>(ev);
  TPoint p = ClientPoint(e.position());
  DragData d = DragDataOfMime(*e.mimeData());
  Answer(e, sink_.Drop(hwnd_, d, p.X, p.Y, ModifiersOfQt(e.modifiers()), EffectsOfQt(e.possibleActions())));
  drag_ = DragData{};
  return true;
}

}  // namespace qw

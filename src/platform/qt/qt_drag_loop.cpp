// SPDX-License-Identifier: MIT
// Drags out of a host widget as Qt's own drag: what the source offers as
// MIME data, its effects as drop actions, and the action the target chose
// (another program, or one of this process's windows through its host
// widget's drag events) as the end of the drag.
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>

#include "qw/platform/messages.h"
#include "qw/platform/qt.h"
#include "qw/platform/ui.h"

namespace qw {
namespace {

// The host of the focused window or of the nearest parent that has one.
QwHostWidget* SourceHost(const QtWindows& windows) {
  for (TWinControl* c = FindControl(GetFocus()); c; c = c->Parent())
    if (c->HandleAllocated())
      if (QwHostWidget* w = windows.Host(c->Handle())) return w;
  return nullptr;
}

// The target answered copy or move (Qt's TargetMoveAction is a move whose
// data the target took over: gone from here all the same).
uint32_t EffectOfAction(Qt::DropAction a, uint32_t allowed) {
  if (a & Qt::MoveAction) return DROPEFFECT_MOVE & allowed;
  if (a & Qt::CopyAction) return DROPEFFECT_COPY & allowed;
  return DROPEFFECT_NONE;
}

}  // namespace

void QtDragLoop::Run(IDragSteps& steps) {
  ++runs;
  QtBackend* backend = CurrentQtBackend();
  QwHostWidget* source = backend ? SourceHost(backend->windows) : nullptr;
  const uint32_t allowed = steps.AllowedEffects() & (DROPEFFECT_COPY | DROPEFFECT_MOVE);
  DragData offered = steps.Offered();
  if (!source || allowed == DROPEFFECT_NONE || (!offered.has_text && offered.files.empty())) {
    steps.Finished(DROPEFFECT_NONE);
    return;
  }
  // exec runs a nested event loop: this process's windows take their part
  // of the drag meanwhile (their handlers are guarded as ever). Qt deletes
  // the drag when it is over, so nothing here touches it afterwards.
  auto* drag = new QDrag(source);
  drag->setMimeData(MimeOfDragData(offered));
  const Qt::DropAction chosen =
      drag->exec(QtActionsOf(allowed), allowed & DROPEFFECT_MOVE ? Qt::MoveAction : Qt::CopyAction);
  // The keys as they are now: during the drag they went to the drag, not
  // to the windows, and the source reads Ctrl to tell a copy from a move.
  const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
  SetKeyDown(VK_SHIFT, mods & Qt::ShiftModifier);
  SetKeyDown(VK_CONTROL, mods & Qt::ControlModifier);
  SetKeyDown(VK_MENU, mods & Qt::AltModifier);
  steps.Finished(EffectOfAction(chosen, allowed));
}

}  // namespace qw

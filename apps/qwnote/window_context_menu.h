// SPDX-License-Identifier: MIT
// The control's right-click menu in qwnote's window (its PopupMenu):
// Undo, Redo, Cut, Copy, Paste, Delete, Select All, and Reconvert while a
// selection exists, shown by Qt where the pointer is.
#pragma once

#include "qw/platform/mouse.h"
#include "window_main.h"

namespace qwnote {

class EditorWindow::ContextMenu : public qw::TPopupMenu {
 public:
  explicit ContextMenu(EditorWindow& w) : w_(w) {}
  void Popup(int32_t x, int32_t y) override;

 private:
  EditorWindow& w_;
};

}  // namespace qwnote

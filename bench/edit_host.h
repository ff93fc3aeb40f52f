// A TQWEdit in an 800 × 600 window on a fresh headless backend (fixed-cell
// font, drawing not recorded), for the benchmarks that drive the control.
#pragma once

#include <memory>

#include "qw/QWEdit.h"
#include "qw/platform/headless.h"

struct EditHost {
  qw::HeadlessBackend backend;
  std::unique_ptr<qw::TForm> form;
  std::unique_ptr<qw::TQWEdit> edit;

  explicit EditHost(bool wrap = false) {
    qw::SetBackend(&backend);
    backend.windows.record_drawing = false;
    form = std::make_unique<qw::TForm>();
    form->SetClientSize(800, 600);
    edit = std::make_unique<qw::TQWEdit>(nullptr);
    edit->SetWordWrap(wrap);
    edit->SetParent(form.get());
    edit->SetBounds(0, 0, 800, 600);
    edit->HandleNeeded();
  }
  ~EditHost() {
    edit.reset();
    form.reset();
    qw::SetBackend(nullptr);
  }
  EditHost(const EditHost&) = delete;
  EditHost& operator=(const EditHost&) = delete;
};

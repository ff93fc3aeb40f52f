// SPDX-License-Identifier: MIT
// A control in a window on a fresh headless backend (fixed-cell font), for
// the benchmarks that drive the control: EditHost is a TQWEdit in an
// 800 × 600 window with drawing not recorded; BasicEditHost takes the
// control's class (a descendant that reaches protected parts), the size,
// whether drawing is recorded, and what to set on the control before its
// window is made.
#pragma once

#include <functional>
#include <memory>

#include "qw/QWEdit.h"
#include "qw/platform/headless.h"

template <class Edit>
struct BasicEditHost {
  qw::HeadlessBackend backend;
  std::unique_ptr<qw::TForm> form;
  std::unique_ptr<Edit> edit;

  BasicEditHost(int32_t width, int32_t height, bool record, const std::function<void(Edit&)>& prepare = {}) {
    qw::SetBackend(&backend);
    backend.windows.record_drawing = record;
    form = std::make_unique<qw::TForm>();
    form->SetClientSize(width, height);
    edit = std::make_unique<Edit>(nullptr);
    if (prepare) prepare(*edit);
    edit->SetParent(form.get());
    edit->SetBounds(0, 0, width, height);
    edit->HandleNeeded();
  }
  ~BasicEditHost() {
    edit.reset();
    form.reset();
    qw::SetBackend(nullptr);
  }
  BasicEditHost(const BasicEditHost&) = delete;
  BasicEditHost& operator=(const BasicEditHost&) = delete;
};

struct EditHost : BasicEditHost<qw::TQWEdit> {
  explicit EditHost(bool wrap = false)
      : BasicEditHost(800, 600, false, [wrap](qw::TQWEdit& e) { e.SetWordWrap(wrap); }) {}
};

// SPDX-License-Identifier: MIT
// A control on a fresh headless backend, with a way to give it the font
// metrics that creating its window would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "qw/QWEdit.h"
#include "qw/platform/headless.h"

namespace qw::test {

// Reaches the protected state a window would set up, and the history.
class ProbeEdit : public TQWEdit {
 public:
  using TQWEdit::TQWEdit;
  // What WM_CREATE measures for the default font on the fixed-cell engine.
  void GiveFontMetrics() {
    FontSizeX = 8;
    FontSizeY = 16;
  }
  int32_t FontX() const { return FontSizeX; }
  double DpiX() const { return dpix; }
  double DpiY() const { return dpiy; }
  const char16_t* Spaces() const { return spcpointer; }
  int32_t TopOfs() const { return iCTopOfs; }
  int32_t LeftOfs() const { return iCLeftOfs; }
  int32_t LeftOfs2() const { return icleftofs2; }
  int32_t UndoCount() const { return UndoList.Count(); }
  int32_t RedoCount() const { return RedoList.Count(); }
  int32_t UndoSize() const { return int32_t(UndoList.Size()); }
  void Record(TUndoAction a, const String& line) {
    UndoList.Push(TUndoRecord{a, 0, 0, line});
    RedoList.Push(TRedoRecord{a, 0, 0, line});
    FCanRedo = true;
    Fmodified = true;
  }
  void MoveCaret(int32_t x, int32_t y) {
    FCurposX = x;
    FCurposY = y;
    FGCurposX = x;
    FEcurposy = y;
    CLTopOfs = y;
    Fselflug = true;
    FInsMode = false;
  }
  bool HasSelection() const { return Fselflug; }
};

class EditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetBackend(&backend);
    edit = std::make_unique<ProbeEdit>(nullptr);
  }
  void TearDown() override {
    edit.reset();
    SetBackend(nullptr);
  }
  // A control whose window metrics exist, so Text takes effect.
  ProbeEdit& Measured() {
    edit->GiveFontMetrics();
    return *edit;
  }
  std::vector<String> Rows() {
    std::vector<String> r;
    for (int32_t i = 0; i < edit->axLinesCount(); ++i) r.push_back(edit->axLines(i));
    return r;
  }

  HeadlessBackend backend;
  std::unique_ptr<ProbeEdit> edit;
};

inline const String kEOF(1, u'\0');

}  // namespace qw::test

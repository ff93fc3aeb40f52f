// SPDX-License-Identifier: MIT
// The host widget keeps itself and its top-level window within the window
// system's largest extent, as the headless backend keeps its windows: a
// window of 32767 × 32767 pixels would make gigabytes of backing store.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>

#include "qw/QWEdit.h"
#include "qw/platform/qt.h"
#include "recording_input.h"

namespace qw {
namespace {

TEST(QtHostSize, TheWindowStaysWithinTheLargestExtent) {
  QtBackend backend;
  SetBackend(&backend);
  {
    TForm form;
    form.SetClientSize(300, 200);
    form.HandleNeeded();
    TQWEdit edit(nullptr);
    edit.SetParent(&form);
    edit.SetBounds(0, 0, 300, 200);
    edit.HandleNeeded();
    test::RecordingInput input;
    QMainWindow top;  // never shown: no backing store is made
    auto* host = new QwHostWidget(edit.Handle(), input, &top);
    top.setCentralWidget(host);
    const int cap = int(kMaxWindowExtent / host->devicePixelRatioF());
    top.resize(32767, 32767);
    QApplication::processEvents();
    EXPECT_LE(top.width(), cap);
    EXPECT_LE(top.height(), cap);
    host->resize(32767, 100);
    EXPECT_EQ(host->width(), cap);
    // Smaller sizes are the user's.
    top.resize(640, 480);
    EXPECT_EQ(top.size(), QSize(640, 480));
    delete host;
  }
  SetFocus(0);
  SetBackend(nullptr);
}

}  // namespace
}  // namespace qw

// SPDX-License-Identifier: MIT
// qwnote counts lines as the file has them: a line wrapped over several
// rows is one line in the status bar, in Go to Line and in the gutter.
#include <QInputDialog>

#include "window_fixture.h"

namespace qw {
namespace {

TEST_F(WindowTest, StatusAndGoToLineCountFileLines) {
  TQWEdit& e = window->Edit();
  EXPECT_TRUE(e.LogicalLineNumbers());
  e.SetWordWrap(true);
  e.SetColumn(10);
  e.SetText(String(25, u'a') + u"\r\nb\r\nc");
  Settle();
  ASSERT_EQ(e.Lines()->Count(), 5);  // three rows for the first line
  e.CurSet(2, 2, crNormal);          // the third row of the first line
  Settle();
  window->UpdateStatus();
  EXPECT_TRUE(window->StatusFields()[0].startsWith("Ln 1,")) << window->StatusFields()[0].toStdString();
  QString label;
  AnswerDialogs({[&label](QWidget* d) {
    auto* in = qobject_cast<QInputDialog*>(d);
    ASSERT_NE(in, nullptr);
    label = in->labelText();
    in->setIntValue(3);
    in->accept();
  }});
  Action("Go to Line…")->trigger();
  Settle();
  EXPECT_EQ(label, "Line (1 to 3):");
  EXPECT_EQ(e.CurposY(), 4);
  EXPECT_EQ(e.CurposX(), 0);
  EXPECT_TRUE(window->StatusFields()[0].startsWith("Ln 3,")) << window->StatusFields()[0].toStdString();
}

}  // namespace
}  // namespace qw

// SPDX-License-Identifier: MIT
// Reads Shift_JIS through the string list, puts the text in a TQWEdit on
// the headless backend and writes it back as UTF-8: the installed headers
// and libraries together, as a program of another project uses them.
#include <cstdio>
#include <cstring>
#include <memory>

#include "qw/QWEdit.h"
#include "qw/QWStrings.h"
#include "qw/platform/headless.h"
#include "qw/platform/strutil.h"
#include "qw/platform/window.h"
#include "qw/qwstrings/convert.h"
#include "qw/version.h"

int main() {
#ifdef EXPECTED_VERSION
  if (std::strcmp(QW_VERSION_STRING, EXPECTED_VERSION) != 0) {
    std::printf("version header %s, package %s\n", QW_VERSION_STRING, EXPECTED_VERSION);
    return 1;
  }
#endif
  qw::TQWStrings list;
  list.SetTextStr(qw::AnsiToWide("\x93\xfa\x96\x7b\x8c\xea\r\n"));  // 日本語 in code page 932
  qw::HeadlessBackend backend;
  qw::SetBackend(&backend);
  auto form = std::make_unique<qw::TForm>();
  auto edit = std::make_unique<qw::TQWEdit>(nullptr);
  edit->SetParent(form.get());
  edit->HandleNeeded();
  edit->SetText(list.GetTextStr2(qw::nlLF));
  const std::string utf8 = qw::Utf16ToUtf8(edit->GetText());
  edit.reset();
  form.reset();
  qw::SetBackend(nullptr);
  std::printf("%s", utf8.c_str());
  return utf8 == "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\r\n" ? 0 : 1;  // the control keeps CR LF rows
}

// SPDX-License-Identifier: MIT
// Why a file did not load, in words for the user, for the headless
// session and the window alike (header-only: the window library links no
// other qwnote source).
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

#include "qw/QWEdit.h"

namespace qwnote {

// "cannot read FILE" and the reason the control gives for its last load;
// for a file it could not read at all, the reason the system gives.
inline std::string LoadFailureText(const qw::TQWEdit& e, const std::string& file) {
  std::string why;
  switch (e.LastLoadFailure()) {
    case qw::TQWEdit::lfUnreadable: {
      struct stat st {};
      if (::stat(file.c_str(), &st) != 0) {
        why = errno == ENOENT ? "no such file" : std::strerror(errno);
      } else if (S_ISDIR(st.st_mode)) {
        why = "it is a folder";
      } else if (!S_ISREG(st.st_mode)) {
        why = "not a regular file (a pipe or a device)";
      } else if (::access(file.c_str(), R_OK) != 0) {
        why = std::strerror(errno);
      }
      break;
    }
    case qw::TQWEdit::lfTooLarge: why = "too large (more than 4 GiB)"; break;
    case qw::TQWEdit::lfNoMemory: why = "not enough memory"; break;
    case qw::TQWEdit::lfLineTooLong:
      why =
          "a line is longer than " + std::to_string(e.MaxLoadLine()) + " characters, more than the editor can address";
      break;
    case qw::TQWEdit::lfNone:
    case qw::TQWEdit::lfFailed: break;
  }
  if (!why.empty()) why[0] = char(std::tolower(static_cast<unsigned char>(why[0])));
  return "cannot read " + file + (why.empty() ? "" : ": " + why);
}

}  // namespace qwnote

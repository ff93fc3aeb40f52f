// SPDX-License-Identifier: MIT
// The system's form of file names, for the text file reader and writer.
#include "textfile_native.h"

#include "qw/platform/strutil.h"
#include "qw/platform/utf16.h"

namespace qw::textfile {

bool NativePath(const String& name, std::string& path) {
  for (size_t i = 0; i < name.size(); ++i) {
    const char16_t c = name[i];
    if (c == 0) return false;
    if (IsPairAt(name.data(), name.size(), i)) {
      ++i;
    } else if (IsSurrogate(c)) {
      return false;
    }
  }
  path = Utf16ToUtf8(name);
  return true;
}

}  // namespace qw::textfile

// SPDX-License-Identifier: MIT
// The text file writer: the platform's file replacer, with the text file
// seams for tests and names given as strings.
#include "qw/qwstrings/textfile.h"
#include "textfile_native.h"

namespace qw {

bool TTextFileWriter::Open(const String& name) {
  Abort();
  std::string path;
  if (textfile::NativePath(name, path)) return OpenNative(path);
  return false;
}

bool TTextFileWriter::OpenNative(const std::string& path) { return out_.Open(path, &TextFileTestHooks()); }

}  // namespace qw

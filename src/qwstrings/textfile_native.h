// SPDX-License-Identifier: MIT
// The system's form of file names and small descriptor helpers shared by
// the text file reader and writer.
#pragma once

#include <string>

#include "qw/platform/types.h"

namespace qw::textfile {

// The system's form of `name`; false for a name no file can have: one
// with U+0000 (the system would take the part before it, another file) or
// with a lone surrogate (which has no UTF-8 form; U+FFFD in its place
// would let several names share one file).
bool NativePath(const String& name, std::string& path);

}  // namespace qw::textfile

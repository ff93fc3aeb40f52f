// SPDX-License-Identifier: MIT
// The per-thread choice of reading regular files only.
#include "qw/qwstrings/textfile.h"

namespace qw {
namespace {
thread_local bool regularOnly = false;
}  // namespace

TRegularFileReads::TRegularFileReads() : was_(regularOnly) { regularOnly = true; }
TRegularFileReads::~TRegularFileReads() { regularOnly = was_; }
bool TRegularFileReads::Active() { return regularOnly; }

}  // namespace qw

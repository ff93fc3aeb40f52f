// SPDX-License-Identifier: MIT
// The huge-page hint and page release (madvise on Linux, nothing elsewhere).
#include "qw/platform/hugepages.h"

#include <cstdint>

#if defined(__unix__)
#include <unistd.h>
#endif

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace qw {

// Advises the kernel about only the whole pages inside a range, rounding its start up and its end
// down so that neighbouring memory is left alone. Huge-page advice is skipped below 8 MiB.
void AdviseHugePages(const void* p, size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr uintptr_t kHuge = uintptr_t(2) << 20;
  if (bytes < 4 * kHuge) return;
  const uintptr_t b = (reinterpret_cast<uintptr_t>(p) + kHuge - 1) & ~(kHuge - 1);
  const uintptr_t e = (reinterpret_cast<uintptr_t>(p) + bytes) & ~(kHuge - 1);
  if (e > b) madvise(reinterpret_cast<void*>(b), e - b, MADV_HUGEPAGE);
#else
  (void)p;
  (void)bytes;
#endif
}

void ReleasePages(void* p, size_t bytes) {
#if defined(__linux__) && defined(MADV_DONTNEED)
  static const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
  const uintptr_t b = (reinterpret_cast<uintptr_t>(p) + page - 1) & ~(page - 1);
  const uintptr_t e = (reinterpret_cast<uintptr_t>(p) + bytes) & ~(page - 1);
  // With 4096-byte pages, addresses 100 to 5000 round to 4096 and 4096, so nothing is released.
  // Private anonymous pages that are released read as zeros afterwards.
  if (e > b) madvise(reinterpret_cast<void*>(b), e - b, MADV_DONTNEED);
#else
  (void)p;
  (void)bytes;
#endif
}

}  // namespace qw

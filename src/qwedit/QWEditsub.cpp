// SPDX-License-Identifier: MIT
// Small routines shared by the editor that need the platform's services.
#include "qw/QWEditsub.h"

#include <algorithm>

#include "qw/platform/backend.h"
#include "qw/platform/clusters.h"

namespace qw {

void GetDPIScale(double& x, double& y) {
  x = 1;
  y = 1;
  IScreenMetrics& screen = CurrentBackend().Screen();
  int32_t px = screen.LogPixelsX(), py = screen.LogPixelsY();
  // A backend without DPI information keeps the neutral scale.
  if (px > 0) x = px / 96.0;
  if (py > 0) y = py / 96.0;
}

int32_t UserCharCount(const String& s, int32_t n) {
  size_t k = n <= 0 ? 0 : std::min(size_t(n), s.size());
  // Past the text (free caret mode) each column is one more.
  return clusters::Count(s.data(), k) + (n > int32_t(s.size()) ? n - int32_t(s.size()) : 0);
}

}  // namespace qw

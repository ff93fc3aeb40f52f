// Small routines shared by the editor that need the platform's services.
#include "qw/QWEditsub.h"

#include "qw/platform/backend.h"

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

}  // namespace qw

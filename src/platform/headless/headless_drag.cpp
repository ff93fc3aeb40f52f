// SPDX-License-Identifier: MIT
// The headless drag loop: the steps a test or script queued, in order.
#include "qw/platform/headless.h"

namespace qw {

void HeadlessDragLoop::Run(IDragSteps& steps) {
  ++runs;
  while (!plan.empty()) {
    DragStep s = plan.front();
    plan.pop_front();
    if (!steps.Step(s)) {
      // What is left belonged to this drag.
      plan.clear();
      return;
    }
  }
  DragStep cancel;
  cancel.escape = true;
  steps.Step(cancel);
}

}  // namespace qw

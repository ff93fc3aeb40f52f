// SPDX-License-Identifier: MIT
// The headless input method: it composes what it is given and commits,
// converts or cancels through the inbound edge, so the window sees the
// messages a real input method sends.
#include "qw/platform/headless.h"
#include "qw/platform/ime_composition.h"
#include "qw/platform/imm.h"
#include "qw/platform/ui.h"

namespace qw {

bool HeadlessIme::Notify(uint32_t action, uint32_t index) {
  const ImeComposition& c = CurrentImeComposition();
  IUserInput& in = UserInput();
  if (action == NI_OPENCANDIDATE) return c.composing;
  if (action != NI_COMPOSITIONSTR || !c.composing) return false;
  switch (index) {
    case CPS_COMPLETE: {
      String text = c.text;
      if (!text.empty()) in.CompositionCommitted(text);
      in.CompositionEnded();
      return true;
    }
    case CPS_CONVERT: {
      // No dictionary: the reading stays, marked as the converted target.
      CompositionState s;
      s.text = c.text;
      s.attributes.assign(c.text.size(), char16_t(ATTR_TARGET_CONVERTED));
      in.CompositionUpdated(s);
      return true;
    }
    case CPS_CANCEL: in.CompositionEnded(); return true;
    default: return false;
  }
}

bool HeadlessIme::SetComposition(const String& text) {
  IUserInput& in = UserInput();
  if (!CurrentImeComposition().composing) in.CompositionStarted();
  CompositionState s;
  s.text = text;
  in.CompositionUpdated(s);
  return true;
}

}  // namespace qw

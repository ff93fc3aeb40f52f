// SPDX-License-Identifier: MIT
#include "property_options.h"

#include "properties.h"

namespace qwnote {

// Pairs before a failing one stay assigned, as nothing is rolled back. The value goes to the
// setter unchanged, and `error` is written only when the result is false.
bool ApplyProperties(qw::TQWEdit& e, const std::vector<std::pair<std::string, std::string>>& sets, std::string& error) {
  for (const auto& [name, value] : sets) {
    const Property* p = FindProperty(name);
    if (!p || !p->set) {
      error = (p ? "read-only property: " : "unknown property: ") + name;
      return false;
    }
    if (!p->set(e, value)) {
      error = "bad value for " + std::string(p->name) + ": " + value;
      return false;
    }
  }
  return true;
}

}  // namespace qwnote

// SPDX-License-Identifier: MIT
// The control's properties by name, for the script's `set` and `print`:
// every published property with a Boolean, integer, enumeration or string
// value can be read and set, the public ones can be read.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "qw/QWEdit.h"

namespace qwnote {

struct Property {
  const char* name;
  // The value as the script prints it (enumerations by their names).
  std::function<std::string(qw::TQWEdit&)> get;
  // Parses and assigns `value`; false when it is not a value of the
  // property's type. Null for read-only properties.
  std::function<bool(qw::TQWEdit&, const std::string& value)> set;
};

// By name, case ignored; null when there is none.
const Property* FindProperty(std::string_view name);

}  // namespace qwnote

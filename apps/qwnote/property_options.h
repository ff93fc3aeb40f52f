// SPDX-License-Identifier: MIT
// The --set NAME=VALUE options: properties assigned as the script's set
// command assigns them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "qw/QWEdit.h"

namespace qwnote {

// Assigns each pair in order; false with `error` at the first that names
// no writable property or holds no value of its type.
bool ApplyProperties(qw::TQWEdit& e, const std::vector<std::pair<std::string, std::string>>& sets, std::string& error);

}  // namespace qwnote

// SPDX-License-Identifier: MIT
// The script commands of drag and drop and touch, and the second control
// that drags between two controls need.
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "script.h"

namespace qwnote {

class DragCommands {
 public:
  DragCommands(qw::TForm& host, qw::TQWEdit& first, qw::HeadlessBackend& backend);
  ~DragCommands();

  // The control the script's commands act on (control 1 until `control 2`).
  qw::TQWEdit& Current() { return *current_; }
  // Runs `words` (from `line`) when it is one of these commands.
  std::optional<ScriptStatus> Run(const std::vector<std::string>& words, const std::string& line,
                                  const std::string& where, std::ostream& out, std::ostream& err);

 private:
  // The control under host point (x, y), and the point in its client.
  qw::TQWEdit* At(int32_t x, int32_t y, int32_t& cx, int32_t& cy);
  void Hook(qw::TQWEdit& e);
  qw::TQWEdit& Second();

  qw::TForm& host_;
  qw::TQWEdit& first_;
  qw::HeadlessBackend& backend_;
  std::unique_ptr<qw::TQWEdit> second_;
  qw::TQWEdit* current_;
  std::string dropped_files_;
};

}  // namespace qwnote

// SPDX-License-Identifier: MIT
// The calls an event made, one line each (in qwnote's input-log format),
// so a test states what must reach the inbound input interface as text.
#pragma once

#include <string>
#include <vector>

#include "window_input_log.h"

namespace qw::test {

class RecordingInput : public qwnote::InputLog {
 public:
  // With `next`, every call goes on to it as well.
  explicit RecordingInput(qw::IUserInput* next = nullptr)
      : InputLog([this](const std::string& line) { calls.push_back(line); }, next) {}
  std::vector<std::string> calls;
  std::string Joined() const {
    std::string s;
    for (const std::string& c : calls) s += (s.empty() ? "" : "; ") + c;
    return s;
  }
  void Clear() { calls.clear(); }
};

}  // namespace qw::test

// SPDX-License-Identifier: MIT
// Bytes and UTF-16 units as hexadecimal text, so that a failed comparison
// of encoded data reads as the bytes themselves.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace qw::test {

inline std::string Hex(std::string_view s) {
  std::string out;
  char buf[4];
  for (unsigned char c : s) {
    std::snprintf(buf, sizeof buf, "%02X ", c);
    out += buf;
  }
  return out;
}

inline std::string HexU(std::u16string_view s) {
  std::string out;
  char buf[8];
  for (char16_t c : s) {
    std::snprintf(buf, sizeof buf, "%04X ", unsigned(c));
    out += buf;
  }
  return out;
}

}  // namespace qw::test

// SPDX-License-Identifier: MIT
// Typed integers for the units the control's internal helpers mix up
// easily: UTF-16 columns, display columns, rows, logical lines, pixels.
// A value of one unit neither converts to another nor to a plain integer
// by itself; get() is the one way out, at the edge of the declared
// int32_t fields and the public interface.
#pragma once

#include <compare>
#include <cstdint>

namespace qw {

template <class Tag>
class Unit {
 public:
  constexpr Unit() = default;
  constexpr explicit Unit(int32_t v) : v_(v) {}
  constexpr int32_t get() const { return v_; }

  friend constexpr auto operator<=>(Unit, Unit) = default;
  friend constexpr Unit operator+(Unit a, Unit b) { return Unit(a.v_ + b.v_); }
  friend constexpr Unit operator-(Unit a, Unit b) { return Unit(a.v_ - b.v_); }
  constexpr Unit& operator+=(Unit b) {
    v_ += b.v_;
    return *this;
  }
  constexpr Unit& operator-=(Unit b) {
    v_ -= b.v_;
    return *this;
  }
  constexpr Unit& operator++() {
    ++v_;
    return *this;
  }
  constexpr Unit& operator--() {
    --v_;
    return *this;
  }

 private:
  int32_t v_ = 0;
};

using Utf16Col = Unit<struct Utf16ColTag>;      // code units from the start of a row
using DisplayCol = Unit<struct DisplayColTag>;  // half-width columns (a full-width character is 2)
using RowIndex = Unit<struct RowIndexTag>;      // index into the row list
using LineIndex = Unit<struct LineIndexTag>;    // logical line, counting line ends
using Pixels = Unit<struct PixelsTag>;          // canvas pixels

}  // namespace qw

// SPDX-License-Identifier: MIT
// Basic types of the platform layer: strings, integers, geometry, colours,
// shift states and the common event signatures.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "qw/platform/export.h"

namespace qw {

// One element is one UTF-16 code unit.
using String = std::u16string;
// A byte string in some 8-bit or multi-byte code.
using AnsiString = std::string;
using RawByteString = std::string;
using WideString = std::u16string;

using Integer = int32_t;
using Cardinal = uint32_t;
using SmallInt = int16_t;
using Byte = uint8_t;
using Word = uint16_t;
using Int64 = int64_t;

using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using HWND = uintptr_t;  // 0 is "no window"

struct QW_API TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct QW_API TSize {
  int32_t cx = 0;
  int32_t cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

struct QW_API TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Rect(int32_t l, int32_t t, int32_t r, int32_t b) { return TRect{l, t, r, b}; }
inline TPoint Point(int32_t x, int32_t y) { return TPoint{x, y}; }

// Colour as 0x00BBGGRR, the byte order of the Windows COLORREF.
using TColor = int32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clTeal = 0x808000;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clGray = 0x808080;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clNone = 0x1FFFFFFF;
inline uint8_t GetRValue(TColor c) { return uint8_t(c & 0xFF); }
inline uint8_t GetGValue(TColor c) { return uint8_t((c >> 8) & 0xFF); }
inline uint8_t GetBValue(TColor c) { return uint8_t((c >> 16) & 0xFF); }
inline TColor RGB(uint8_t r, uint8_t g, uint8_t b) { return TColor(r | (g << 8) | (b << 16)); }

// Members of the shift state, in bit order.
enum TShiftStateItem : uint8_t {
  ssShift,
  ssAlt,
  ssCtrl,
  ssLeft,
  ssRight,
  ssMiddle,
  ssDouble,
  ssTouch,
  ssPen,
  ssCommand,
  ssHorizontal
};

// A small set of TShiftStateItem.
class QW_API TShiftState {
 public:
  constexpr TShiftState() = default;
  constexpr TShiftState(std::initializer_list<TShiftStateItem> items) {
    for (auto i : items) bits_ |= uint16_t(1u << i);
  }
  static constexpr TShiftState FromBits(uint16_t b) {
    TShiftState s;
    s.bits_ = b;
    return s;
  }
  constexpr uint16_t Bits() const { return bits_; }
  constexpr bool Contains(TShiftStateItem i) const { return bits_ & (1u << i); }
  constexpr TShiftState& Include(TShiftStateItem i) {
    bits_ |= uint16_t(1u << i);
    return *this;
  }
  constexpr TShiftState& Exclude(TShiftStateItem i) {
    bits_ &= uint16_t(~(1u << i));
    return *this;
  }
  constexpr bool Empty() const { return bits_ == 0; }
  friend constexpr bool operator==(TShiftState, TShiftState) = default;

 private:
  uint16_t bits_ = 0;
};

class TObject;
using TNotifyEvent = std::function<void(TObject* Sender)>;

}  // namespace qw

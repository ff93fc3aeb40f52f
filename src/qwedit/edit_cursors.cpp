// SPDX-License-Identifier: MIT
// Images of the drag cursors, drawn as character art: '#' black, 'o' white,
// anything else transparent. Bit 31 of a mask row is the leftmost pixel.
#include "edit_cursors.h"

#include <cstring>
#include <iterator>

namespace qw {
namespace {

// Rows may differ in length: Paint stops at the end of each string, so the pixels to its right
// stay as they were.
constexpr const char* kArrowAndBox[] = {
    "#",
    "##",
    "#o#",
    "#oo#",
    "#ooo#",
    "#oooo#",
    "#ooooo#",
    "#oooooo#",
    "#ooooooo#",
    "#oooooooo#",
    "#ooooo#####",
    "#oo#oo#",
    "#o# #oo#",
    "##  #oo#",
    "#    #oo#",
    "     #oo#",
    "      ##",
    "",
    "        ############",
    "        #oooooooooo#",
    "        #o######ooo#",
    "        #oooooooooo#",
    "        #o########o#",
    "        #oooooooooo#",
    "        #o########o#",
    "        #oooooooooo#",
    "        #o#####oooo#",
    "        #oooooooooo#",
    "        ############",
};

constexpr const char* kPlus[] = {
    "   ###", "   #o#", "####o####", "#ooooooo#", "####o####", "   #o#", "   ###",
};
// The plus covers columns 22 to 30 and rows 20 to 26: right of the box, which ends at column 19,
// and inside the 32 by 32 image.
constexpr int kPlusX = 22, kPlusY = 20;

// Art past the right or bottom edge is cut off, but x0 and y0 must not be negative, as they index
// the masks unchecked.
void Paint(TCursorImage& img, const char* const* art, int rows, int x0, int y0) {
  for (int y = 0; y < rows && y0 + y < 32; ++y) {
    const char* line = art[y];
    int n = int(std::strlen(line));
    for (int x = 0; x < n && x0 + x < 32; ++x) {
      // Column 0 gives bit 31, column 22 gives bit 9.
      uint32_t bit = 1u << (31 - (x0 + x));
      uint32_t& and_row = img.and_mask[y0 + y];
      uint32_t& xor_row = img.xor_mask[y0 + y];
      if (line[x] == '#') {
        // Both bits clear make black; a clear AND bit with a set XOR bit makes white.
        and_row &= ~bit;
        xor_row &= ~bit;
      } else if (line[x] == 'o') {
        and_row &= ~bit;
        xor_row |= bit;
      }
    }
  }
}

TCursorImage Blank(const char16_t* name) {
  TCursorImage img;
  img.name = name;
  img.hot_x = 0;  // the arrow's tip
  img.hot_y = 0;
  // A set AND bit keeps the screen's pixel, so whatever Paint skips is transparent.
  for (auto& row : img.and_mask) row = 0xFFFFFFFFu;
  return img;
}

}  // namespace

TCursorImage MakeDragCursor1() {
  TCursorImage img = Blank(u"DragCur1");
  Paint(img, kArrowAndBox, int(std::size(kArrowAndBox)), 0, 0);
  return img;
}

TCursorImage MakeDragCursor2() {
  TCursorImage img = Blank(u"DragCur2");
  Paint(img, kArrowAndBox, int(std::size(kArrowAndBox)), 0, 0);
  Paint(img, kPlus, int(std::size(kPlus)), kPlusX, kPlusY);
  return img;
}

}  // namespace qw

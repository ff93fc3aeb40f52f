// SPDX-License-Identifier: MIT
// Private to the UTF-8 converter: vector paths for the runs of
// three-byte characters that make up Japanese text, chosen at run time.
#pragma once

#include <cstdint>

namespace qw::cpimpl {

// Decodes runs of up to eight three-byte sequences (the common ones,
// leads E1-EC and EE-EF) and the ASCII runs between them from `s`, as far
// as `end` and the room up to `dlim` allow, advancing both; stops before
// anything else. A group needs 28 readable bytes.
using Decode3Fn = void (*)(const uint8_t*& s, const uint8_t* end, char16_t*& d, char16_t* dlim);
// Encodes whole groups of eight units each of which is ASCII or in
// U+0800-U+FFFF and no surrogate (one or three bytes), the same way;
// needs 32 bytes of room for a group.
using Encode3Fn = void (*)(const char16_t*& s, const char16_t* end, char*& d, char* dlim);

// The AVX2 forms when the processor has AVX2 and they are on, else null
// (the scalar path alone).
Decode3Fn Utf8Decode3();
Encode3Fn Utf8Encode3();
// Turns the vector paths off and on again, so that tests can hold them
// against the scalar path; true when the processor has them at all.
bool SetUtf8VectorPaths(bool on);

}  // namespace qw::cpimpl

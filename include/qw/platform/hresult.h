// SPDX-License-Identifier: MIT
// COM status codes, numbered as Win32 numbers them.
#pragma once

#include <cstdint>

namespace qw {

using HRESULT = int32_t;
constexpr HRESULT S_OK = 0, S_FALSE = 1;
// The casts turn unsigned literals into negative 32-bit values: 0x80004005 becomes -2147467259.
constexpr HRESULT E_NOTIMPL = HRESULT(0x80004001u), E_NOINTERFACE = HRESULT(0x80004002u);
constexpr HRESULT E_POINTER = HRESULT(0x80004003u), E_FAIL = HRESULT(0x80004005u);
constexpr HRESULT E_UNEXPECTED = HRESULT(0x8000FFFFu);
constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057u), E_OUTOFMEMORY = HRESULT(0x8007000Eu);
constexpr HRESULT REGDB_E_CLASSNOTREG = HRESULT(0x80040154u);
// Only the sign decides, so S_FALSE (1) is a success too; comparing with S_OK alone would take it
// for an error.
inline bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
inline bool FAILED(HRESULT hr) { return hr < 0; }

}  // namespace qw

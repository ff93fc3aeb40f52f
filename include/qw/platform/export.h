// SPDX-License-Identifier: MIT
// QW_API marks the declarations the libraries export. A shared build hides
// everything else (-fvisibility=hidden), so only what is marked is part of
// the binary interface; in a static build the mark changes nothing.
#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define QW_API __attribute__((visibility("default")))
#else
#define QW_API
#endif

// SPDX-License-Identifier: MIT
// The string list and the character-code routines: names of codes,
// conversions, detection, text files and TQWStrings.
#pragma once

#include "qw/qwstrings/codes.h"
#include "qw/qwstrings/convert.h"
#include "qw/qwstrings/detect.h"
#include "qw/qwstrings/list.h"
#include "qw/qwstrings/textfile.h"

#pragma once

#include "qw/qwstrings/codes.h"

// Small routines shared by the editor.
#include "qw/platform/types.h"

namespace qw {}

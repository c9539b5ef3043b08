// A value read as a LONG, as a procedure reads a number into one: the
// number truncated toward zero; past the range, its nearest limit; text
// that is not a number, 0. Never throws.
#pragma once

#include <cstdint>

#include "runtime/values/value.h"

namespace tevo {

std::int32_t longOf(const Value &v);

} // namespace tevo

// The value a job report's group breaks on: a code as its key orders it
// (upper case, trailing blanks ignored), so two spellings of one code that
// the key puts side by side are one group, as the record check and the
// limits take them to be one code.
#pragma once

#include <string>
#include <string_view>

#include "runtime/reports/engine.h"

namespace tevo::tevojobs {

// A code as the keys order it.
std::string keyedCode(std::string_view code);

// Binds `name` to the keyed code of the field `field` ("JOB:CUSTOMER") of
// the calling thread's buffers, read each time the report asks.
void bindKeyedBreak(Report &r, std::string_view name, std::string_view field);

} // namespace tevo::tevojobs

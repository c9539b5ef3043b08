// The module under which resources/tevobase.cpp registers every window of
// the list enhancement, and under which the enhancement finds them: one
// name, so a window registered is always the window looked for.
#pragma once

#include <string_view>

namespace tevo {

inline constexpr std::string_view kVantryWindows = "tevobase$vantry";

} // namespace tevo

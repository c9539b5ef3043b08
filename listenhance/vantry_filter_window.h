// The window "Filter" of a list's user filter: the module its definition is
// registered under (resources/tevobase.cpp) and the labels and variables of
// the controls the enhancement reaches.
#pragma once

#include <string_view>

#include "listenhance/vantry_windows.h"

namespace tevo::vantry_filter_window {

inline constexpr std::string_view kLabel = "FilterWindow";
inline constexpr std::string_view kSymbolUse = "Symbol";     // the comparison: "EQ" .. "CT"
inline constexpr std::string_view kValueUse = "SValue";      // the value typed, up to 31 characters
inline constexpr std::string_view kSearch = "?Search";
inline constexpr int kValueLength = 31;

} // namespace tevo::vantry_filter_window

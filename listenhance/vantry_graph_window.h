// The labels of the bar graph's window (resources/tevobase.cpp, under
// kVantryWindows) and the numbers of the texts the graph creates on it:
// 99 and 199 the row headings, 100 + i, 200 + i and 300 + i the count,
// percentage and name of bar i.
#pragma once

#include <string_view>

namespace tevo {

inline constexpr std::string_view kVantryGraphLabel = "VantryGraph";
inline constexpr std::string_view kVantryGraphTitle = "?QUERYX";
inline constexpr std::string_view kVantryGraphFilter = "?FILTER";
inline constexpr std::string_view kVantryGraphOutput = "?B:OUTPUT";
inline constexpr std::string_view kVantryGraphPreferences = "?B:PREFERENCES";
inline constexpr std::string_view kVantryGraphOk = "?B:OK";

inline constexpr int kVantryCountHeading = 99;
inline constexpr int kVantryPercentHeading = 199;
inline constexpr int kVantryCountText = 100;     // + bar
inline constexpr int kVantryPercentText = 200;   // + bar
inline constexpr int kVantryNameText = 300;      // + bar

} // namespace tevo

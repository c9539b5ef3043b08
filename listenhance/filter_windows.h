// The stored queries' windows "Query Name" and "Query List": the module
// their definitions are registered under (resources/tevobase.cpp) and the
// labels and variables of the controls the query editor reaches.
#pragma once

#include <string_view>

#include "listenhance/vantry_windows.h"

namespace tevo::filter_windows {

inline constexpr std::string_view kNameLabel = "QueryName";
inline constexpr std::string_view kNameUse = "QueryName";       // the name typed, 50 characters
inline constexpr std::string_view kNameEntry = "?QueryName";
inline constexpr std::string_view kNameOk = "?Ok";
inline constexpr std::string_view kNameCancel = "?Cancel";
inline constexpr int kNameLength = 50;

inline constexpr std::string_view kListLabel = "QueryList";
inline constexpr std::string_view kListFrom = "QueryNames";     // the queue of the names listed
inline constexpr std::string_view kList = "?QueryNames";
inline constexpr std::string_view kSelect = "?Select";
inline constexpr std::string_view kDelete = "?Delete";
inline constexpr std::string_view kCancel = "?Cancel";

// The procedures the two windows belong to, for finding them.
inline constexpr std::string_view kNameProcedure = "AskQueryName";
inline constexpr std::string_view kListProcedure = "LoadQuery";

} // namespace tevo::filter_windows

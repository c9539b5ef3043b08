// The "Query" window a bound list opens from its popup: the module its
// definition is registered under (resources/tevobase.cpp), the labels of the
// controls the binding reaches, and the binding's private event that opens it.
//
// The query list shows the query's rows (column, operator, value,
// connection) and alerts the keys the query editor acts on; the buttons
// apply, store, load, clear the query and close the window.
#pragma once

#include <string_view>

#include "listenhance/vantry.h"
#include "listenhance/vantry_windows.h"

namespace tevo::vantry_query_window {

// Past the family's own events (vantry_event::Last), so no handler of the
// family ever takes it.
inline constexpr int kOpenEvent = vantry_event::Last + 1;

inline constexpr std::string_view kLabel = "VantryQuery";
inline constexpr std::string_view kRowsFrom = "VantryQueryRows";
inline constexpr std::string_view kList = "?QueryList";
inline constexpr std::string_view kApply = "?QueryApply";
inline constexpr std::string_view kSave = "?QuerySave";
inline constexpr std::string_view kSaveAs = "?QuerySaveAs";
inline constexpr std::string_view kLoad = "?QueryLoad";
inline constexpr std::string_view kClear = "?QueryClear";
inline constexpr std::string_view kClose = "?QueryClose";

} // namespace tevo::vantry_query_window

// Listings walked entry by entry through a connection's cursor, and the
// store's times read and shown in local time.
#pragma once

#include "extension/dazevaviv.h"
#include "extension/s3_connection.h"

#include <functional>
#include <optional>

namespace dazevaviv {

// The next entry of the walk named; the first call of a walk (or the first
// after another walk) reads the whole listing through load. The end, a
// failure or an unknown handle answer nullopt and end the walk.
std::optional<ListingEntry>
nextListingEntry(int handle, const std::string &walk, ErrorSink &errors,
                 const std::function<bool(const Connection &, std::vector<ListingEntry> &)> &load);

// "2013-05-24T00:00:00.000Z" as a time; 0 when it is not such a text.
std::time_t parseStoreTime(const std::string &text);
DazEvaVivLocalTime localTime(std::time_t when);
// "YYYY-MM-DD HH:MM:SS" in local time; "" for 0.
std::string localTimeText(std::time_t when);

} // namespace dazevaviv

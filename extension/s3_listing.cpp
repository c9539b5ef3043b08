// Listing cursors and the store's times (see s3_listing.h).
#include "extension/s3_listing.h"

#include "extension/buffers.h"

#include <cstdio>
#include <mutex>

namespace dazevaviv {

// Hands out a listing one entry per call from the cursor kept in the connection, and converts the
// store's UTC times to local ones. The walk text identifies the listing, so a different text
// discards the old cursor and loads anew. cursorLock is held during load, so load must not call
// this function for the same handle.
std::optional<ListingEntry>
nextListingEntry(int handle, const std::string &walk, ErrorSink &errors,
                 const std::function<bool(const Connection &, std::vector<ListingEntry> &)> &load)
{
    const auto connection = findConnection(handle);
    if (!connection) {
        errors.fail("No connection has this handle");
        return std::nullopt;
    }
    std::lock_guard guard(connection->cursorLock);
    ListingCursor &cursor = connection->cursor;
    if (cursor.walk != walk) {
        cursor = ListingCursor{};
        if (!load(*connection, cursor.entries)) {
            cursor = ListingCursor{};
            return std::nullopt;
        }
        // Named only after a successful load, so a failed one is tried again by the next call.
        cursor.walk = walk;
    }
    if (cursor.next < cursor.entries.size())
        return cursor.entries[cursor.next++];
    // Clearing the cursor at the end makes the next call with the same walk read the listing
    // again.
    cursor = ListingCursor{};
    return std::nullopt;
}

std::time_t parseStoreTime(const std::string &text)
{
    std::tm utc{};
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &utc.tm_year, &utc.tm_mon, &utc.tm_mday, &utc.tm_hour,
                    &utc.tm_min, &utc.tm_sec) != 6)
        return 0;
    // tm counts years from 1900 and months from 0, so 2013-05 becomes 113 and 4. The fraction and
    // the Z are not read; timegm takes the fields as UTC.
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    return timegm(&utc);
}

DazEvaVivLocalTime localTime(std::time_t when)
{
    // 0 stands for an unknown time and gives all-zero fields instead of a date in 1970.
    if (when == 0)
        return {};
    std::tm local{};
    localtime_r(&when, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string localTimeText(std::time_t when)
{
    if (when == 0)
        return {};
    const DazEvaVivLocalTime t = localTime(when);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

} // namespace dazevaviv

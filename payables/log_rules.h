// The rules the transaction logs and the due-date reports share, as plain
// functions: the subtitle that names a run's dates, and the record tests
// that judge a document against the run's dates and vendor codes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "payables/report_frame.h"

namespace tevo::tevopays {

// "From " and the start date, then " To " and the end date, each only when
// its date is given (0 is none), dates in the short date picture. An end
// date alone keeps its leading blank; no dates give an empty subtitle.
std::string dateRangeSubTitle(std::int32_t from, std::int32_t to);

// A document's date (the log's document date, the due-date reports' due
// date) and vendor against the run's limits, tested in this order: a date
// after the end date (an end date of 0 is none), then a vendor code outside
// the From and To codes (compared as the code key compares them). The
// start date is the filter's to judge.
enum class RangeVerdict { Take, PastEnd, OtherVendor };
RangeVerdict judgeDocument(const PayablesRange &range, std::int32_t date, std::string_view vendor);

} // namespace tevo::tevopays
